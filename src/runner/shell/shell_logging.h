#pragma once

#include "foundation/logging/log_record.h"

#include <QString>

// The logging of the shell's process. The debug printer (qDebug, qInfo) prints nothing from then
// on; the root logger's level becomes WARNING; every record of a logger other than "ZDLogViewer"
// is handed to the debug printer as one line. The entry point may set up the same listener
// before; both stay.
namespace ShellLogging {

void initLogging();

// "<level>: <local time>: <logger>:<message>", the line a record becomes.
QString recordLine(const LogRecord &record);

// Whether the debug printer has been switched off.
bool debugPrinterSilenced();

}  // namespace ShellLogging
