/*
 * Implements the user model's copy, its setters and its text form. Every setter goes through
 * store, which assigns and then notifies, so each set call triggers one round of listener calls,
 * even when the value is unchanged. The copy takes every stored value but starts with no listeners
 * of its own. toString joins name=value entries for diagnostics.
 */
#include "zd_api_user_model.h"

#include "foundation/text/string_extension.h"

// The base is default-constructed: the copy starts with no listeners of its own.
ZDApiUserModel::ZDApiUserModel(const ZDApiUserModel &other)
    : ChangeNotifier(),
      m_userGroups(other.m_userGroups),
      m_effectiveUserGroups(other.m_effectiveUserGroups),
      m_version(other.m_version),
      m_userId(other.m_userId),
      m_userName(other.m_userName),
      m_customerId(other.m_customerId),
      m_customerName(other.m_customerName),
      m_sessionId(other.m_sessionId),
      m_realCustomerName(other.m_realCustomerName),
      m_realCustomerId(other.m_realCustomerId),
      m_prettyUserGroups(other.m_prettyUserGroups)
{
}

// Assigns before notifying, so that listeners reading the model already see the new value.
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

// Only the user id decides; the other fields may still hold values while the model counts as
// empty.
bool ZDApiUserModel::isEmpty() const { return StringExtension::isBlank(m_userId); }

QString ZDApiUserModel::toString() const
{
    // Renders a list as {a, b}; an empty list gives {}.
    auto set = [](const QStringList &items) { return QStringLiteral("{") + items.join(QStringLiteral(", ")) + QStringLiteral("}"); };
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
    // Entries are joined by a comma and a line break, so the text spans one line per field,
    // starting with "<ZDApiUserModel(version=0," for a new model.
    return QStringLiteral("<ZDApiUserModel(") + entries.join(QStringLiteral(",\n")) + QStringLiteral(")");
}
