#include "configuration.h"

#include "backend/users/zd_user_model.h"

#include "foundation/platform/service_locator.h"

#include "zd_build_config.h"

#include <QUrl>

QString Configuration::testRestUrl() { return QStringLiteral(ZD_REST_TEST); }
QString Configuration::testSocketUrl() { return QStringLiteral(ZD_SOCKET_TEST); }

QString Configuration::option(const QString &name, const QString &fallback) const
{
    if (m_results && m_results->wasParsed(name))
        return m_results->value(name);
    return fallback;
}

QString Configuration::restUrl() const
{
    // The URI text itself (a blank stays %20), not Qt's display form. Every request asks for it,
    // so the last answer is kept per thread, for the same option text.
    thread_local QString lastOption;
    thread_local QString lastUrl;
    const QString text = option(QStringLiteral("rest"), testRestUrl());
    if (lastUrl.isNull() || text != lastOption) {
        lastUrl = QUrl(text).toString(QUrl::FullyEncoded);
        lastOption = text;
    }
    return lastUrl;
}

QString Configuration::socketUrl() const
{
    QUrl url(option(QStringLiteral("socket"), testSocketUrl()));
    const QString sessionId = ServiceLocator::instance().get<ZDUserModel>()->sessionId();
    // An empty but present query: the address ends in "?" before a login.
    url.setQuery(sessionId.isNull() ? QStringLiteral("") : sessionId);
    return url.toString(QUrl::FullyEncoded);
}

QString Configuration::servername() const
{
    const QStringList pieces = restUrl().split(QLatin1Char('/'));
    if (pieces.size() < 3)
        return QString();
    return pieces[2].split(QLatin1Char(':')).first();
}
