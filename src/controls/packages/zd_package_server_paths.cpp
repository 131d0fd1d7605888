/*
 * Builds the package server's request paths from outside texts and joins them to a checked base
 * address. Each path function joins fixed literals with values passed through segment(), which
 * percent-encodes every reserved character. address() then validates the base and appends a
 * finished path as raw bytes, so callers build the path first and hand it to address().
 */
#include "zd_package_server_paths.h"

#include "foundation/platform/platform_util.h"


#include <stdexcept>

namespace ZDPackageServerPaths {

namespace {

// "." and ".." would be dot segments that a parser removes along with their neighbour: their points
// are encoded too.
QString segment(const QString &text)
{
    // toPercentEncoding leaves only unreserved characters (letters, digits, "-", ".", "_", "~")
    // bare, so "1.2.3" stays as it is while "a b/c" becomes "a%20b%2Fc".
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text));
    // Only a whole segment of exactly "." or ".." is changed: ".." becomes "%2E%2E", while "1.0"
    // or "..." keeps its points.
    if (encoded == QLatin1String(".") || encoded == QLatin1String(".."))
        encoded.replace(u'.', QStringLiteral("%2E"));
    return encoded;
}

}  // namespace

QString packageInfo(const QString &buildName) { return QStringLiteral("/api/packages/") + segment(buildName); }

QString installer(const QString &buildName, const QString &latestVersion, const QString &installerFile)
{
    return QStringLiteral("/api/installers/") + segment(buildName) + QStringLiteral("/versions/")
           + segment(latestVersion) + u'/' + segment(installerFile);
}

QString usageRecord(const QString &buildName, const QString &versionNumber, const QString &loginName,
                    const QString &hostName, const QString &platform)
{
    return QStringLiteral("/api/record/") + segment(buildName) + u'/' + segment(versionNumber) + u'/'
           + segment(loginName) + u'/' + segment(hostName) + u'/' + segment(platform);
}

QString packagePage(const QString &buildName) { return QStringLiteral("/packages/") + segment(buildName); }

QByteArray address(const QString &baseUrl, const QString &path)
{
    const QUrl base(baseUrl, QUrl::StrictMode);
    const QString scheme = base.scheme();
    if (!base.isValid() || base.host().isEmpty() || base.hasQuery() || base.hasFragment()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw std::invalid_argument("Not a package-server address: " + baseUrl.toStdString());
    return base.toEncoded() + path.toLatin1();
}

QString platformName()
{
    return PlatformUtil::operatingSystemName();
}

}  // namespace ZDPackageServerPaths
