/*
 * Holds one process-wide hook for failures that no caller receives. report passes the error to the
 * hook. When no hook is set, or the hook itself throws, report falls back to a qWarning line built
 * from describe.
 */
#include "uncaught_error_handler.h"

#include <QDebug>

#include <stdexcept>

namespace {
UncaughtErrorHandler::Handler &handler()
{
    static UncaughtErrorHandler::Handler h;
    return h;
}
}  // namespace

void UncaughtErrorHandler::set(Handler h) { handler() = std::move(h); }

QString UncaughtErrorHandler::describe(std::exception_ptr error)
{
    try {
        // A null exception_ptr skips the rethrow and, like an exception not derived from
        // std::exception, ends in "unknown error".
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

void UncaughtErrorHandler::report(std::exception_ptr error)
{
    // An empty std::function tests false, which is how set with an empty handler restores
    // printing.
    if (const Handler &h = handler()) {
        try {
            h(error);
            return;
        } catch (...) {
            // A failing hook must not take the event loop down; fall back to printing.
        }
    }
    qWarning().noquote() << "Uncaught error:" << describe(error);
}
