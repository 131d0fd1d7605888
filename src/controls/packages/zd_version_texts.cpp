/*
 * Forms texts from a build-version record by plain joins and splits; versionNumber() is also what
 * the version check sends and compares.
 */
#include "zd_version_texts.h"

#include <QStringList>

namespace ZDVersionTexts {

QString buildVersionLine(const ZDBuildVersion &record)
{
    // Empty fields keep their separators: "", "r" and "v" give " • r • v".
    return QStringList{record.buildStamp, record.revision, record.version}.join(QStringLiteral(" • "));
}

QString aboutVersion(const ZDBuildVersion &record) { return record.buildStamp + QStringLiteral(", ") + record.revision; }

QString buildYear(const QString &buildStamp)
{
    const QStringList words = buildStamp.split(u' ');
    if (words.size() < 2)
        return {};
    // A second word without "-" is returned whole.
    return words.at(1).section(u'-', 0, 0);
}

QString legalLine(const QString &year, const QString &legalName)
{
    return QStringLiteral("© ") + year + u' ' + legalName;
}

// A trailing blank gives "": "Version 1.0 " yields an empty number.
QString versionNumber(const QString &versionText) { return versionText.section(u' ', -1); }

}  // namespace ZDVersionTexts
