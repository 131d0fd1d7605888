/*
 * Wraps the set text in the class name, both for the runtime_error message and toString.
 */
#include "spreadsheet/missing_headers_exception.h"

MissingHeadersException::MissingHeadersException(const QString &text)
    : std::runtime_error(("MissingHeadersException(" + text + ")").toStdString()), m_text(text)
{
}

QString MissingHeadersException::toString() const
{
    return QStringLiteral("MissingHeadersException(") + m_text + QLatin1Char(')');
}
