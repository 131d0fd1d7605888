/*
 * Backs ZDPreferences with a QSettings store opened anew for every call. The store is either the
 * platform's default or an INI file chosen by setStoreFile, whose path is guarded by a mutex. Each
 * operation does its work synchronously and returns a future that has already finished, carrying
 * either the result or a PreferenceStoreException built from the store's status.
 */
#include "zd_preferences.h"

#include <QPromise>
#include <QSettings>

#include <memory>
#include <mutex>

namespace {

std::mutex storeMutex;
// A function-local static, so the path exists before any call; it is read and written only under
// storeMutex.
QString &storeFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore()
{
    std::lock_guard lock(storeMutex);
    // With no file chosen, the default QSettings constructor uses the application's organisation
    // and name for the platform's per-user store.
    if (storeFile().isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(storeFile(), QSettings::IniFormat);
}

QString describe(QSettings::Status status)
{
    // Only called with a status other than NoError, so anything but AccessError is FormatError.
    return status == QSettings::AccessError ? QStringLiteral("access error") : QStringLiteral("format error");
}

// A future that has already finished with the value, so callers that wait on it or read its result
// do not block.
template <class T>
QFuture<T> finished(T value)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

template <class T>
QFuture<T> failed(const QString &message)
{
    QPromise<T> promise;
    promise.start();
    // Reading the future's result rethrows this exception.
    promise.setException(std::make_exception_ptr(PreferenceStoreException(message.toStdString())));
    promise.finish();
    return promise.future();
}

}  // namespace

QFuture<void> ZDPreferences::set(const QString &key, const QString &value)
{
    const auto store = openStore();
    store->setValue(key, value);
    // sync writes at once and updates status, so a failed write is reported here instead of going
    // unnoticed.
    store->sync();
    if (store->status() != QSettings::NoError)
        return failed<void>(QStringLiteral("Preferences '%1': cannot store '%2': %3")
                                .arg(store->fileName(), key, describe(store->status())));
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

QFuture<std::optional<QString>> ZDPreferences::getString(const QString &key)
{
    const auto store = openStore();
    if (store->status() != QSettings::NoError)
        return failed<std::optional<QString>>(QStringLiteral("Preferences '%1': cannot read: %2")
                                                  .arg(store->fileName(), describe(store->status())));
    // contains separates an absent key, which gives nullopt, from a key stored with empty text.
    if (!store->contains(key))
        return finished<std::optional<QString>>(std::nullopt);
    return finished<std::optional<QString>>(store->value(key).toString());
}

QFuture<std::optional<QVariant>> ZDPreferences::get(const QString &key)
{
    const auto store = openStore();
    if (store->status() != QSettings::NoError)
        return failed<std::optional<QVariant>>(QStringLiteral("Preferences '%1': cannot read: %2")
                                                   .arg(store->fileName(), describe(store->status())));
    if (!store->contains(key))
        return finished<std::optional<QVariant>>(std::nullopt);
    return finished<std::optional<QVariant>>(store->value(key));
}

void ZDPreferences::setStoreFile(const QString &path)
{
    std::lock_guard lock(storeMutex);
    storeFile() = path;
}
