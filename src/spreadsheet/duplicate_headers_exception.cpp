/*
 * Wraps the set text in the class name, once as the std::runtime_error message and again in
 * toString.
 */
#include "spreadsheet/duplicate_headers_exception.h"

DuplicateHeadersException::DuplicateHeadersException(const QString &text)
    : std::runtime_error(("DuplicateHeadersException(" + text + ")").toStdString()), m_text(text)
{
}

QString DuplicateHeadersException::toString() const
{
    return QStringLiteral("DuplicateHeadersException(") + m_text + QLatin1Char(')');
}
