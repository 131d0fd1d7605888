#pragma once

#include <QFuture>
#include <QString>

// The application object: the shell's base implementation gives the preference operations, the
// host application adds doAuthenticate.
class IApplication {
public:
    virtual ~IApplication() = default;

    // Records a successful login.
    virtual void doAuthenticate(const QString &customerId, const QString &customerName, const QString &sessionId,
                                const QString &userId, const QString &userName) = 0;
    // The preference text under the key, "" when absent.
    virtual QFuture<QString> getCookie(const QString &key) = 0;
    // Stores the preference text under the key; finishes once it is stored.
    virtual QFuture<void> setCookie(const QString &key, const QString &value) = 0;
};
