/*
 * Runs a tool synchronously with the environment's variables, bounding both its start and its run,
 * and formats the line echoed before it.
 */
#include "tool_process.h"

#include "local_services/local_tool_environment.h"

#include <QProcess>

#include <stdexcept>

ToolProcess::Result ToolProcess::run(const QString &program, const QStringList &arguments,
                                     std::chrono::milliseconds timeout)
{
    QProcess process;
    process.setProcessEnvironment(LocalToolEnvironment::current().environment);
    process.start(program, arguments, QIODevice::ReadOnly);
    // The start is bounded by the environment's toolStartWait; a tool that does not start in time
    // throws with Qt's error text.
    if (!process.waitForStarted(static_cast<int>(LocalToolEnvironment::current().toolStartWait.count())))
        throw std::runtime_error(
            QStringLiteral("Cannot run '%1': %2").arg(program, process.errorString()).toStdString());

    Result result;
    // On a time-out the tool is killed, and the code waits up to one second for it to end before
    // its output is read.
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(1000);
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    // The exit code stays -1 after a time-out or a crash, so 0 comes only from a normal end.
    if (!result.timedOut && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

QString ToolProcess::echoLine(const QString &program, const QStringList &arguments)
{
    QStringList parts{program};
    parts += arguments;
    // ANSI escapes colour the line yellow and reset the colour after it. Arguments are joined by
    // single spaces without quoting.
    return QStringLiteral("\x1b[33m[PROCESS] ") + parts.join(u' ') + QStringLiteral("\x1b[0m");
}
