/*
 * Wraps the set text in the class name, both for the runtime_error message and toString.
 */
#include "spreadsheet/missing_sheets_exception.h"

MissingSheetsException::MissingSheetsException(const QString &text)
    : std::runtime_error(("MissingSheetsException(" + text + ")").toStdString()), m_text(text)
{
}

QString MissingSheetsException::toString() const
{
    return QStringLiteral("MissingSheetsException(") + m_text + QLatin1Char(')');
}
