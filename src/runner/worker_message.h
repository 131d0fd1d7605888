#pragma once

#include "abort_event.h"
#include "bread_crumb_item.h"
#include "clear_event.h"
#include "exception_event.h"
#include "progress_event.h"
#include "register_event.h"

#include "foundation/zd_log_info.h"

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
