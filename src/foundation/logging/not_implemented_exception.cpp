/*
 * Computes the what() text once, in the constructor; m_message is declared before m_what, so
 * toString already sees the message.
 */
#include "not_implemented_exception.h"

NotImplementedException::NotImplementedException(std::optional<QString> message)
    : m_message(std::move(message)), m_what(toString().toStdString())
{
}

QString NotImplementedException::toString() const
{
    return QStringLiteral("NotImplementedException: message=") + m_message.value_or(QStringLiteral("null"));
}
