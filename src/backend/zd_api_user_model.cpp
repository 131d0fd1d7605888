/*
 * Holds the signed-in user's session and customer fields, notifies listeners on each set, and
 * formats the fields as text.
 */
#include "zd_api_user_model.h"

#include "foundation/string_extension.h"

// Notifies on every call, even when the value is unchanged.
void ZDApiUserModel::store(QString &field, const QString &value)
{
    field = value;
    notifyListeners();
}

void ZDApiUserModel::setSessionId(const QString &value) { store(m_sessionId, value); }
void ZDApiUserModel::setUserId(const QString &value) { store(m_userId, value); }
void ZDApiUserModel::setUserName(const QString &value) { store(m_userName, value); }
void ZDApiUserModel::setCustomerId(const QString &value) { store(m_customerId, value); }
void ZDApiUserModel::setCustomerName(const QString &value) { store(m_customerName, value); }
void ZDApiUserModel::setRealCustomerId(const QString &value) { store(m_realCustomerId, value); }
void ZDApiUserModel::setRealCustomerName(const QString &value) { store(m_realCustomerName, value); }

// Empty means a blank user id, whatever the other fields hold.
bool ZDApiUserModel::isEmpty() const { return StringExtension::isBlank(m_userId); }

QString ZDApiUserModel::toString() const
{
    // Puts braces around comma-separated items, so groups a and b give {a, b}.
    auto set = [](const QStringList &items) { return QStringLiteral("{") + items.join(QStringLiteral(", ")) + QStringLiteral("}"); };
    // The session id is not among the entries.
    const QStringList entries{
        QStringLiteral("version=") + QString::number(m_version),
        QStringLiteral("userName=") + m_userName,
        QStringLiteral("userId=") + m_userId,
        QStringLiteral("customerId=") + m_customerId,
        QStringLiteral("customerName=") + m_customerName,
        QStringLiteral("realCustomerId=") + m_realCustomerId,
        QStringLiteral("realCustomerName=") + m_realCustomerName,
        QStringLiteral("userGroups=") + set(m_userGroups),
        QStringLiteral("effectiveUserGroups=") + set(m_effectiveUserGroups),
        QStringLiteral("prettyUserGroups=") + set(m_prettyUserGroups),
    };
    // The entries are joined by a comma and a line break.
    return QStringLiteral("<ZDApiUserModel(") + entries.join(QStringLiteral(",\n")) + QStringLiteral(")");
}
