#include "application_impl.h"

#include "foundation/application/zd_preferences.h"

QFuture<QString> ApplicationImpl::getCookie(const QString &key)
{
    // The store's futures are finished when returned, so the continuation runs here and now.
    return ZDPreferences::getString(key).then([](const std::optional<QString> &value) { return value.value_or(QString()); });
}

QFuture<void> ApplicationImpl::setCookie(const QString &key, const QString &value)
{
    return ZDPreferences::set(key, value);
}
