#pragma once

#include <QString>

#include <stdexcept>

// The header row repeats a non-empty text; the text lists the repeated texts as a set.
class DuplicateHeadersException : public std::runtime_error {
public:
    explicit DuplicateHeadersException(const QString &text);
    const QString &text() const { return m_text; }
    // "DuplicateHeadersException(" text ")"
    QString toString() const;

private:
    QString m_text;
};
