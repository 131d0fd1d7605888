#pragma once

#include <QString>

#include <stdexcept>

// The data parser found no sheet for some of its sheet values; the text lists them as a set.
class MissingSheetsException : public std::runtime_error {
public:
    explicit MissingSheetsException(const QString &text);
    const QString &text() const { return m_text; }
    // "MissingSheetsException(" text ")"
    QString toString() const;

private:
    QString m_text;
};
