/*
 * Describes where a sheet row came from: the spreadsheet's name, its resolved folder and that
 * folder's name, the row index as text, and the file's local modification time. toString joins
 * them into one line.
 */
#include "metadata.h"

#include "foundation/text/directory_extension.h"
#include "foundation/text/file_extension.h"

#include <QDateTime>
#include <QFileInfo>

Metadata Metadata::of(const QString &spreadsheetFile, int rowIndex)
{
    const QString folder = DirectoryExtension::resolvedPath(FileExtension::parentPath(spreadsheetFile));
    // Invalid when the file cannot be read; the date then stays an empty string.
    const QDateTime modified = QFileInfo(spreadsheetFile).lastModified();
    return Metadata{
        FileExtension::getName(spreadsheetFile),
        folder,
        QString::number(rowIndex),
        // Of the resolved folder, so that a relative path names the real folder, not ".".
        DirectoryExtension::getName(folder),
        modified.isValid() ? modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) : QString(),
    };
}

QString Metadata::toString() const
{
    return QStringLiteral("Metadata(fileName: ") + fileName + QStringLiteral(", filePath: ") + filePath
           + QStringLiteral(", lineNumber: ") + lineNumber + QStringLiteral(", parentName: ") + parentName
           + QStringLiteral(", modificationDate: ") + modificationDate + QStringLiteral(", ");
}
