/*
 * Stores a login in the registered ZDUserModel and sends only the session-id cookie to the
 * credential store. Every other key is left to the base class's preference handling.
 */
#include "my_application_impl.h"

#include "backend/users/zd_user_model.h"
#include "foundation/platform/service_locator.h"

MyApplicationImpl::MyApplicationImpl(std::shared_ptr<CredentialStore> credentials)
    : m_credentials(std::move(credentials))
{
}

void MyApplicationImpl::doAuthenticate(const QString &customerId, const QString &customerName,
                                       const QString &sessionId, const QString &userId, const QString &userName)
{
    // Fetched from the locator on each call, so a ZDUserModel must be registered before the first
    // login.
    auto user = ServiceLocator::instance().get<ZDUserModel>();
    user->setSessionId(sessionId);
    user->setUserId(userId);
    user->setUserName(userName);
    user->setCustomerId(customerId);
    user->setCustomerName(customerName);
    user->setRealCustomerId(customerId);
    user->setRealCustomerName(customerName);
}

QFuture<QString> MyApplicationImpl::getCookie(const QString &key)
{
    if (key != sessionIdKey)
        return ApplicationImpl::getCookie(key);
    // Empty when no secret is stored or the store did not answer, because the read gives none in
    // both cases.
    return m_credentials->read(key).then([](const std::optional<QString> &secret) { return secret.value_or(QString()); });
}

QFuture<void> MyApplicationImpl::setCookie(const QString &key, const QString &value)
{
    if (key != sessionIdKey)
        return ApplicationImpl::setCookie(key, value);
    return m_credentials->write(key, value);
}
