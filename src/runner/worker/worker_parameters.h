#pragma once

#include "runner/ports/reply_port.h"
#include "runner/text/simple_runner_text.h"

// What every worker receives: the run's reply port and the shell's texts in the language that was
// active when the run started. A host's parameters derive from it and add what its worker needs;
// the whole object is handed to the background worker, and the user interface keeps no part of it.
class WorkerParameters {
public:
    WorkerParameters(ReplyPort sendPort, const SimpleRunnerText &simpleRunnerText)
        : m_sendPort(std::move(sendPort)), m_simpleRunnerText(&simpleRunnerText)
    {
    }
    virtual ~WorkerParameters() = default;
    WorkerParameters(const WorkerParameters &) = default;
    WorkerParameters &operator=(const WorkerParameters &) = default;

    const ReplyPort &sendPort() const { return m_sendPort; }
    // A variant without data (see SimpleRunnerText): safe to use on any thread.
    const SimpleRunnerText &simpleRunnerText() const { return *m_simpleRunnerText; }

private:
    ReplyPort m_sendPort;
    const SimpleRunnerText *m_simpleRunnerText;
};
