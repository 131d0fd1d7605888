/*
 * Builds the header line from the build record, the platform's login name, the host name and the
 * operating system name, putting "--" for each missing part.
 */
#include "log_header.h"

#include "foundation/platform/platform_util.h"

#include <QStringList>
#include <QSysInfo>

namespace {
const QString missing = QStringLiteral("--");
}

std::optional<QString> LogHeader::versionNumber(const QString &versionText)
{
    if (versionText.isEmpty())
        return std::nullopt;
    // split keeps empty parts, so a text ending in a blank yields an empty number rather than
    // none. A text without blanks is returned whole.
    return versionText.split(QLatin1Char(' ')).last();
}

std::optional<QString> LogHeader::buildName(const ZDBuildVersion &version)
{
    if (version.buildName.isEmpty())
        return std::nullopt;
    return version.buildName;
}

QString LogHeader::operatingSystemName()
{
    return PlatformUtil::operatingSystemName();
}

QString LogHeader::line(const ZDBuildVersion &version)
{
    return line(buildName(version), versionNumber(version.version));
}

QString LogHeader::line(const std::optional<QString> &buildName, const std::optional<QString> &versionNumber)
{
    const std::optional<QString> user = PlatformUtil::username();
    // An absent login and an empty one both become "--". A record without build name or user
    // gives, for example, "--/1.2.3/--@host (linux)".
    const QString login = user && !user->isEmpty() ? *user : missing;
    return buildName.value_or(missing) + QLatin1Char('/') + versionNumber.value_or(missing) + QLatin1Char('/') + login
           + QLatin1Char('@') + QSysInfo::machineHostName() + QStringLiteral(" (") + operatingSystemName()
           + QLatin1Char(')');
}
