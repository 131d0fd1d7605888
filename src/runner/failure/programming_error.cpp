/*
 * Captures with skip 1, so frame #0 is the code that built the error.
 */
#include "programming_error.h"

#include "stack_trace.h"

ProgrammingError::ProgrammingError(const QString &message)
    : std::logic_error(message.toStdString()), m_message(message), m_stackTrace(StackTrace::capture(1))
{
}
