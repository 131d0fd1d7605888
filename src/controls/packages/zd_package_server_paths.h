#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The package server's addresses. Every segment made from outside text (package name, versions,
// installer file name, login and host name) is percent-encoded, so that no text can add a path
// segment, a query or a fragment: "a/b" travels as "a%2Fb", a blank as "%20".
namespace ZDPackageServerPaths {

// "/api/packages/" + name
QString packageInfo(const QString &buildName);
// "/api/installers/" + name + "/versions/" + latest + "/" + installer file
QString installer(const QString &buildName, const QString &latestVersion, const QString &installerFile);
// "/api/record/" + name + "/" + version + "/" + login + "/" + host + "/" + platform
QString usageRecord(const QString &buildName, const QString &versionNumber, const QString &loginName,
                    const QString &hostName, const QString &platform);
// "/packages/" + name
QString packagePage(const QString &buildName);

// The request address: the base address, parsed and written in its normalised encoded form,
// followed directly by the (already encoded) path. Built as bytes: a URL parser would decode an
// encoded "." and then drop the segment with its neighbour. Throws std::invalid_argument when
// the base is no http or https address.
QByteArray address(const QString &baseUrl, const QString &path);

// The running platform's name for the usage record: "macos", "linux", "windows", ...
QString platformName();

}  // namespace ZDPackageServerPaths
