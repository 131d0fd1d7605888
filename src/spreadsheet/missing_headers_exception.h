#pragma once

#include <QString>

#include <stdexcept>

// The data parser found no header row holding all its header values; the text lists the missing ones as a set.
class MissingHeadersException : public std::runtime_error {
public:
    explicit MissingHeadersException(const QString &text);
    const QString &text() const { return m_text; }
    // "MissingHeadersException(" text ")"
    QString toString() const;

private:
    QString m_text;
};
