#pragma once

#include "logger.h"

#include <QString>

#include <optional>
#include <source_location>

// Tracing by calling function: one record "Class.method", or "Class.method(message)", on the
// caller's own logger, written only when that logger takes the level (nothing is worked out
// otherwise). The caller's name comes from the call site (std::source_location); code that traces
// on behalf of its caller passes that caller's location on.
class ZDTracerMixin {
public:
    static void trace(Logger &logger, const std::optional<QString> &message = std::nullopt,
                      const std::source_location &location = std::source_location::current());
    static void config(Logger &logger, const std::optional<QString> &message = std::nullopt,
                       const std::source_location &location = std::source_location::current());
    static void error(Logger &logger, const QString &message,
                      const std::source_location &location = std::source_location::current());

    // "Class.method" from a compiler's function signature ("void ns::Class<T>::method(int) const"
    // gives "Class.method"; a lambda names the function around it; a free function its own name).
    static QString qualifiedName(const char *functionSignature);
};
