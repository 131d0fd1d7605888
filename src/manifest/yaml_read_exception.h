#pragma once

#include <stdexcept>

#include <QString>

// Text that is not one valid YAML document (syntax, a repeated key, more than one document,
// an unknown tag, nesting too deep or too large).
class YamlReadException : public std::runtime_error {
public:
    explicit YamlReadException(const QString &message);
};
