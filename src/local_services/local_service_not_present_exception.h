#pragma once

#include <QString>

#include <exception>

// A required local tool (or the media volume) is missing; the message is its install hint,
// one or more lines.
class LocalServiceNotPresentException : public std::exception {
public:
    explicit LocalServiceNotPresentException(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
