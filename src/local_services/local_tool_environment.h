#pragma once

#include "foundation/ordering/single_shot_timer.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// Everything the tool checks take from the machine, in one place so that tests can point them at
// fake tools: the search paths, the environment (its PATH, SQL_CONNECTOR, and the environment of
// started tools), the folders, the waits, the timer of the connector's start wait and where echo
// lines and tool output are written.
// Read at each use; UI thread only.
struct LocalToolEnvironment {
    using LineSink = std::function<void(const QString &line)>;

    QStringList toolSearchPath = {"/usr/local/bin", "/opt/homebrew/bin", "/home/linuxbrew/.linuxbrew/bin"};
    QStringList brewSearchPath = {"/usr/local/bin"};
    QStringList monoSearchPath = {"/usr/local/bin", "/opt/homebrew/bin",
                                  "/Library/Frameworks/Mono.framework/Versions/Current/Commands/"};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString mediaFolder = QStringLiteral("/Volumes/media");
    QString executableFolder;  // empty: the folder of the running program

    // Each call writes one line; the defaults add the line break and write to stdout / stderr.
    LineSink standardOutput;
    LineSink standardError;

    // Longest wait for a tool's program to start, apart from the time-out below: a slow start on a
    // busy machine is no hung tool.
    std::chrono::milliseconds toolStartWait{10000};

    // Longest wait for a tool run synchronously on the UI thread (brew outdated, uname, mutool),
    // so that a hung tool cannot freeze the window.
    std::chrono::milliseconds toolTimeout{10000};
    std::chrono::milliseconds connectorStartWait{2000};
    std::chrono::milliseconds connectorStopWait{2000};
    // Starts the connector's start wait; tests drive it.
    SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter();

    LocalToolEnvironment();

    // The folders of the environment's PATH.
    QStringList processPath() const;
    QString resolvedExecutableFolder() const;
    void writeOut(const QString &line) const;
    void writeErr(const QString &line) const;

    static LocalToolEnvironment &current();
    // Back to the machine's own settings.
    static void reset();
};
