#pragma once

#include "credential_store.h"

#include "runner/shell/application_impl.h"

#include <memory>

// The order-limits application's application object: the shell's preference operations, a login
// stored in the user model, and the session id kept in the platform's credential store instead of
// the preference file (it is a secret; nothing in this program reads it back). Registered as
// IApplication by the program (app/main/) and handed to the shell. User-interface thread only.
class MyApplicationImpl : public ApplicationImpl {
public:
    static inline const QString sessionIdKey = QStringLiteral("sessionId");

    explicit MyApplicationImpl(std::shared_ptr<CredentialStore> credentials = std::make_shared<CredentialStore>());

    // Sets, in this order, on the ZDUserModel registered in this thread's locator: session id,
    // user id, user name, customer id, customer name (which switches the theme), real customer
    // id (the customer id) and real customer name (the customer name); each notifies at once.
    void doAuthenticate(const QString &customerId, const QString &customerName, const QString &sessionId,
                        const QString &userId, const QString &userName) override;

    // "sessionId" goes to and comes from the credential store (writing fails with
    // CredentialStoreException when no store took it; reading gives "" then); every other key is
    // a preference.
    QFuture<QString> getCookie(const QString &key) override;
    QFuture<void> setCookie(const QString &key, const QString &value) override;

private:
    std::shared_ptr<CredentialStore> m_credentials;
};
