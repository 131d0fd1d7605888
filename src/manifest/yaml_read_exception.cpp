#include "yaml_read_exception.h"

// Stores the message as UTF-8, which what() then returns to std::runtime_error handlers.
YamlReadException::YamlReadException(const QString &message) : std::runtime_error(message.toStdString()) {}
