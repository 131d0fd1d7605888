#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

// Runs a tool to its end on the calling thread, with the environment of LocalToolEnvironment and
// bounded waits: a tool still running after the timeout is killed and reported as timed out; one
// that has not started within the environment's toolStartWait cannot be run.
class ToolProcess {
public:
    struct Result {
        bool timedOut = false;
        int exitCode = -1;  // -1 after a crash or a time-out
        QByteArray standardOutput;
        QByteArray standardError;
    };

    // Throws std::runtime_error when the program cannot be started.
    static Result run(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout);

    // The echo line written before a tool runs: "[PROCESS] path args" in yellow.
    static QString echoLine(const QString &program, const QStringList &arguments);
};
