/*
 * Finds the package server address. It walks from a folder up to the filesystem root looking for
 * the settings file, reads it, and checks that it is a JSON object, then takes its PUBLISH_TO
 * value. With no file or no key it falls back to the build default. A file that cannot be read, or
 * that is malformed, raises SettingsFileException through fail. kPackageHostedUrl caches the first
 * successful result behind a mutex, based on the working directory at that call.
 */
#include "package_hosted_url.h"

#include "foundation/json/json_object.h"
#include "foundation/logging/logger.h"

#include "zd_build_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>

namespace {

Logger &log() { return Logger::get(QStringLiteral("Settings")); }

// Being noreturn lets callers go on after a failed check without a return of their own.
[[noreturn]] void fail(const QString &path, const QString &problem)
{
    throw SettingsFileException(QStringLiteral("Settings file '%1' %2").arg(path, problem).toStdString());
}

}  // namespace

QString stringFromEnvironment(const QString &startFolder)
{
    const QString fallback = QString::fromUtf8(ZD_PUBLISH_TO_DEFAULT);
    const QString fileName = QString::fromLatin1(kSettingsFileName);
    QDir folder(QDir(startFolder).absolutePath());
    QString found;
    while (true) {
        const QString candidate = folder.filePath(fileName);
        if (QFileInfo::exists(candidate)) {
            found = candidate;
            break;
        }
        // cdUp fails at the root, which ends the search; the nearest file wins.
        if (!folder.cdUp())
            break;
    }
    if (found.isEmpty()) {
        log().info(QStringLiteral("No settings file '%1' in '%2' or above; package server %3")
                       .arg(fileName, QDir(startFolder).absolutePath(), fallback));
        return fallback;
    }

    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        fail(found, QStringLiteral("cannot be read: ") + file.errorString());
    const QByteArray bytes = file.readAll();
    // A read error can occur after a successful open, so it is checked again after readAll.
    if (file.error() != QFileDevice::NoError)
        fail(found, QStringLiteral("cannot be read: ") + file.errorString());
    file.close();

    nlohmann::json decoded;
    try {
        // Checking here, and for an object just after, reports invalid JSON with the file's path
        // before JsonObject is built from the same bytes.
        decoded = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const nlohmann::json::exception &e) {
        fail(found, QStringLiteral("is not valid JSON: ") + QString::fromUtf8(e.what()));
    }
    if (!decoded.is_object())
        fail(found, QStringLiteral("must hold a JSON object, not %1").arg(QString::fromUtf8(decoded.type_name())));

    const JsonObject settings = JsonObject::fromJsonString(QString::fromUtf8(bytes));
    if (!settings.containsKey(QStringLiteral("PUBLISH_TO"))) {
        log().config(QStringLiteral("Settings file '%1' has no PUBLISH_TO; package server %2").arg(found, fallback));
        return fallback;
    }
    // The value is taken through toString without checking its JSON type.
    const QString address = settings[QStringLiteral("PUBLISH_TO")].toString();
    log().config(QStringLiteral("Settings file '%1': package server %2").arg(found, address));
    return address;
}

QString kPackageHostedUrl()
{
    static std::mutex mutex;
    static std::optional<QString> address;
    std::lock_guard lock(mutex);
    // When stringFromEnvironment throws, address stays empty and the next call tries again. The
    // mutex is held during the file read, so concurrent first callers wait instead of each
    // reading.
    if (!address)
        address = stringFromEnvironment(QDir::currentPath());
    return *address;
}
