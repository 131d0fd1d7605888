#pragma once

#include <QString>

#include <stdexcept>

// A programming fault found while running (a missing value, an index out of range). Unlike other
// C++ exceptions it carries the stack of the place that threw it, so that a failed run shows
// where it failed.
class ProgrammingError : public std::logic_error {
public:
    explicit ProgrammingError(const QString &message);

    const QString &message() const { return m_message; }
    const QString &stackTrace() const { return m_stackTrace; }

private:
    QString m_message;
    QString m_stackTrace;
};
