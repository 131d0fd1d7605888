// The shell's logging set-up: the debug printer prints nothing, warnings still get out, the root
// level is WARNING, and a record becomes "<level>: <time>: <logger>:<message>".
#include "qt_printers.h"

#include "runner/shell/shell_logging.h"

#include "foundation/logging/logger.h"

#include <QDebug>

#include <gtest/gtest.h>

namespace {

// Every message the installed handler receives, in order of arrival; it is never cleared, so the
// test's expectations count everything printed since the handler went in.
QStringList printed;

void capture(QtMsgType, const QMessageLogContext &, const QString &message) { printed << message; }

TEST(ShellLogging, TheDebugPrinterIsSilentAndTheRootLevelIsWarning)
{
    // The root level is kept so it can be put back at the end: initLogging leaves the root logger
    // at WARNING for the rest of the process.
    const LogLevel before = Logger::root().level();
    qInstallMessageHandler(&capture);
    ShellLogging::initLogging();
    EXPECT_TRUE(ShellLogging::debugPrinterSilenced());

    qDebug() << "a debug line";
    qInfo() << "an info line";
    qWarning() << "a warning";
    EXPECT_EQ(printed, QStringList{"a warning"});
    EXPECT_EQ(Logger::root().level(), LogLevel::WARNING);
    int heard = 0;
    // The listener sees records that pass the root level: the info record is below WARNING and is
    // dropped, the warning gets through, so heard ends at 1.
    const int handle = Logger::addListener([&](const LogRecord &) { ++heard; });
    Logger::get(QStringLiteral("Main")).info(QStringLiteral("below the root level"));
    Logger::get(QStringLiteral("Main")).warning(QStringLiteral("at the root level"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(printed, QStringList{"a warning"}) << "a record reaches only the silent debug printer";
    // Listener and level are put back so later tests do not inherit this test's logging state.
    Logger::removeListener(handle);
    Logger::root().setLevel(before);
}

TEST(ShellLogging, ARecordsLine)
{
    const QDateTime time(QDate(2024, 1, 2), QTime(3, 4, 5, 6));
    // Six milliseconds print as ".006", three digits; logger and message are joined by a colon
    // with no space.
    EXPECT_EQ(ShellLogging::recordLine({LogLevel::SEVERE, QStringLiteral("it broke"), QStringLiteral("Main"), time}),
              QStringLiteral("SEVERE: 2024-01-02 03:04:05.006: Main:it broke"));
}

}  // namespace
