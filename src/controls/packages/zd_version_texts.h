#pragma once

#include "foundation/versions/zd_build_version.h"

#include <QString>

// The texts made from a build-version record: the footer line, the About dialog's version and
// legal line, and the version number the package server is asked about.
namespace ZDVersionTexts {

inline constexpr unsigned kLineColor = 0xFF9E9E9E;  // material grey, 12 points
inline constexpr int kLinePointSize = 12;

// Build stamp, revision and version joined by " • ".
QString buildVersionLine(const ZDBuildVersion &record);
// The About dialog's version: the build stamp, ", " and the revision.
QString aboutVersion(const ZDBuildVersion &record);
// The build stamp's second blank-separated word up to its first "-" ("Build 1970-01-01 - 00:00:00"
// gives "1970"); "" when the stamp has no second word.
QString buildYear(const QString &buildStamp);
// The About dialog's legal line: "© ", the year, a blank and the legal name.
QString legalLine(const QString &year, const QString &legalName);
// The last blank-separated word of the version text ("Version 0.0.0" gives "0.0.0"); a text
// without a blank is taken whole.
QString versionNumber(const QString &versionText);

}  // namespace ZDVersionTexts
