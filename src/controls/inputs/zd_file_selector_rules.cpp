/*
 * Pure string helpers for the file dialog: the start folder, and the type filter built from a
 * label and a list of extensions.
 */
#include "zd_file_selector_rules.h"

#include "foundation/text/file_extension.h"

#include <QFileInfo>

namespace ZDFileSelectorRules {

QString startFolder(const QString &remembered)
{
    QString folder = FileExtension::resolvedPath(remembered);
    // Each step drops one segment, so the loop ends; "/" always exists.
    while (!QFileInfo(folder).isDir() && folder != QLatin1String("/") && folder.split(u'/').size() > 1)
        folder = FileExtension::resolvedPath(FileExtension::parentPath(folder));
    return folder;
}

QString typeGroupLabel(const QString &typeLabel, const QStringList &extensions)
{
    return typeLabel + QStringLiteral(" (") + extensions.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Keeps first-seen order and drops repeats: {"csv", "CSV"} gives "*.csv", "*.CSV"; a mixed-case
// "Csv" appears only in its lowered and uppered forms.
QStringList patterns(const QStringList &extensions)
{
    QStringList result;
    for (const QString &extension : extensions)
        for (const QString &cased : {extension.toLower(), extension.toUpper()}) {
            const QString pattern = QStringLiteral("*.") + cased;
            if (!result.contains(pattern))
                result.append(pattern);
        }
    return result;
}

QString nameFilter(const QString &typeLabel, const QStringList &extensions)
{
    // Example: "Spreadsheet" with {"csv"} gives "Spreadsheet (csv) (*.csv *.CSV)"; empty
    // extensions give "Spreadsheet () ()".
    return typeGroupLabel(typeLabel, extensions) + QStringLiteral(" (") + patterns(extensions).join(u' ')
           + QLatin1Char(')');
}

}  // namespace ZDFileSelectorRules
