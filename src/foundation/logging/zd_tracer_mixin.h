#pragma once

#include "logger.h"
#include "source_location.h"

#include <QString>

#include <optional>

// Tracing by calling function: one record "Class.method", or "Class.method(message)", on the
// caller's own logger, written only when that logger takes the level (nothing is worked out
// otherwise). The caller's name comes from the call site (SourceLocation); code that traces
// on behalf of its caller passes that caller's location on.
class ZDTracerMixin {
public:
    static void trace(Logger &logger, const std::optional<QString> &message = std::nullopt,
                      const SourceLocation &location = SourceLocation::current());
    static void config(Logger &logger, const std::optional<QString> &message = std::nullopt,
                       const SourceLocation &location = SourceLocation::current());
    static void error(Logger &logger, const QString &message,
                      const SourceLocation &location = SourceLocation::current());

    // "Class.method" from a compiler's function signature ("void ns::Class<T>::method(int) const"
    // gives "Class.method"; a lambda names the function around it; a free function its own name).
    static QString qualifiedName(const char *functionSignature);
};
