#pragma once

#include "foundation/state/change_notifier.h"

#include <QString>
#include <QStringList>

// The logged-in user. Every setter stores its value and notifies the listeners at once
// (synchronously, not in a microtask), also when the value did not change. A copy holds the
// same values without the listeners (the worker thread registers such a copy for its run).
class ZDApiUserModel : public ChangeNotifier {
public:
    ZDApiUserModel() = default;
    ZDApiUserModel(const ZDApiUserModel &other);
    ZDApiUserModel &operator=(const ZDApiUserModel &) = delete;

    const QStringList &userGroups() const { return m_userGroups; }
    const QStringList &effectiveUserGroups() const { return m_effectiveUserGroups; }
    int version() const { return m_version; }
    const QString &userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }
    const QString &customerId() const { return m_customerId; }
    const QString &customerName() const { return m_customerName; }
    const QString &sessionId() const { return m_sessionId; }
    const QString &realCustomerName() const { return m_realCustomerName; }
    const QString &realCustomerId() const { return m_realCustomerId; }
    const QStringList &prettyUserGroups() const { return m_prettyUserGroups; }

    void setSessionId(const QString &value);
    void setUserId(const QString &value);
    void setUserName(const QString &value);
    void setCustomerId(const QString &value);
    virtual void setCustomerName(const QString &value);
    void setRealCustomerId(const QString &value);
    void setRealCustomerName(const QString &value);

    bool isEmpty() const;  // no user logged in: the user id is blank
    bool isNotEmpty() const { return !isEmpty(); }

    // The diagnostic text form. It leaves out the session id, which is a secret.
    QString toString() const;

private:
    void store(QString &field, const QString &value);

    // Sets keep their items in insertion order.
    QStringList m_userGroups;
    QStringList m_effectiveUserGroups;
    int m_version = 0;
    QString m_userId;
    QString m_userName;
    QString m_customerId;
    QString m_customerName;
    QString m_sessionId;
    QString m_realCustomerName;
    QString m_realCustomerId;
    QStringList m_prettyUserGroups;
};
