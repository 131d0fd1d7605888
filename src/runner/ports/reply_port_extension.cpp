/*
 * Wraps a reply port with sends for log entries of each severity, breadcrumbs, stage progress and
 * failures; only sendException chooses between one event and several error lines.
 */
#include "reply_port_extension.h"

#include "runner/events/bread_crumb_item.h"
#include "runner/events/exception_event.h"
#include "runner/events/progress_event.h"

#include "foundation/runlog/zd_log_info.h"

#include <QStringList>

namespace ReplyPortExtension {

void sendError(const ReplyPort &port, const QString &text, bool bold)
{
    port.send(ZDLogInfo(ErrorSeverity::error, text, bold));
}

void sendWarning(const ReplyPort &port, const QString &text, bool bold)
{
    port.send(ZDLogInfo(ErrorSeverity::warning, text, bold));
}

void sendInfo(const ReplyPort &port, const QString &text) { port.send(ZDLogInfo(ErrorSeverity::info, text, true)); }

void sendBreadCrumb(const ReplyPort &port, const QString &text) { port.send(BreadCrumbItem{text, std::nullopt}); }

void sendProgress(const ReplyPort &port, int value, int total) { port.send(ProgressEvent{value, total, false}); }

void sendException(const ReplyPort &port, const Failure &failure)
{
    // For example, an exception whose stack is empty carries none and goes only as text lines.
    const bool carriesStack = failure.kind == FailureKind::error
                              || (failure.kind == FailureKind::exception && !failure.stack.isEmpty());
    // When the port drops the event, the lines below are still sent; a closed port drops them as
    // well.
    if (carriesStack && port.send(ExceptionEvent{failure}))
        return;
    QStringList lines = failure.text.split(QLatin1Char('\n'));
    // Only an error can reach here carrying an empty stack, and its stack adds no lines then.
    if (carriesStack && !failure.stack.isEmpty())
        lines += failure.stack.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        sendError(port, line);
}

}  // namespace ReplyPortExtension
