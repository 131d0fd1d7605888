/*
 * Sets up the shell process's logging. The first initLogging swaps Qt's message handler for one
 * that drops debug and info messages. Every call sets the root level and adds a listener that
 * prints each record as one line. The atomic flag keeps the handler from being installed twice.
 */
#include "shell_logging.h"

#include "foundation/logging/logger.h"

#include <QDebug>

#include <atomic>

namespace {

std::atomic<bool> silenced = false;
QtMessageHandler previousHandler = nullptr;

// The debug printer prints nothing; warnings and worse still reach the previous handler.
void silentDebugPrinter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

namespace ShellLogging {

QString recordLine(const LogRecord &record)
{
    return QStringLiteral("%1: %2: %3:%4")
        .arg(record.level.toString(), record.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
             record.loggerName, record.message);
}

void initLogging()
{
    // exchange returns the old flag, so only the first call installs. A handler that is already
    // ours is not kept as the previous one, since it would then call itself.
    if (!silenced.exchange(true)) {
        const QtMessageHandler before = qInstallMessageHandler(&silentDebugPrinter);
        if (before != &silentDebugPrinter)
            previousHandler = before;
    }
    Logger::root().setLevel(LogLevel::WARNING);
    Logger::addListener([](const LogRecord &record) {
        if (record.loggerName == QStringLiteral("ZDLogViewer"))
            return;
        qDebug().noquote() << recordLine(record);
    });
}

bool debugPrinterSilenced() { return silenced; }

}  // namespace ShellLogging
