#pragma once

#include "register_event.h"
#include "runner/events/abort_event.h"
#include "runner/events/bread_crumb_item.h"
#include "runner/events/clear_event.h"
#include "runner/events/exception_event.h"
#include "runner/events/progress_event.h"

#include "foundation/runlog/zd_log_info.h"

#include <QString>

#include <variant>

// Everything that travels over a reply port to the user-interface side. Values only: a message is
// a copy, and the receiver shares nothing with the sender.
//   QString          a plain text: one run-log entry per line (severity by its first word)
//   ZDLogInfo        a run-log entry, added unchanged
//   BreadCrumbItem   appended to the run's breadcrumbs
//   ProgressEvent, ExceptionEvent   relayed onto the event bus
//   RegisterEvent, AbortEvent, ClearEvent   handled by the run controller
using WorkerMessage = std::variant<QString, ZDLogInfo, BreadCrumbItem, ProgressEvent, RegisterEvent, ExceptionEvent,
                                   AbortEvent, ClearEvent>;
