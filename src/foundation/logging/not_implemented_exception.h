#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

// A case that is not implemented.
class NotImplementedException : public std::exception {
public:
    explicit NotImplementedException(std::optional<QString> message = std::nullopt);

    const std::optional<QString> &message() const { return m_message; }
    // "NotImplementedException: message=" and the message, or "null" without one.
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    std::optional<QString> m_message;
    std::string m_what;
};
