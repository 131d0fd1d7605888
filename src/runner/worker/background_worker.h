#pragma once

#include <chrono>
#include <functional>
#include <memory>

class AbortChannel;
class RequestAbortFlag;

// The one long-lived background thread on which the host's worker runs: started by the first job,
// reused by every later run, closed when the shell goes. The thread has its own service locator
// (ServiceLocator::instance() is per thread), in which it registers a RequestAbortFlag for the
// back-end requests it sends; the flag is reset before each job. The thread has no event loop:
// jobs run to their end one after the other, and blocking requests are fine there.
class BackgroundWorker {
public:
    using Job = std::function<void()>;

    BackgroundWorker();
    // Closes with the default bound.
    ~BackgroundWorker();

    // Runs the job on the thread after the jobs posted before it; starts the thread at the first
    // job. False, and the job dropped, once the worker is closed. A job that throws is reported
    // on the error stream; the thread goes on.
    bool post(Job job);

    // Asks the running job to stop (an AbortEvent to every abort port open on the thread), aborts
    // its back-end request in flight (the thread's RequestAbortFlag), drops the jobs not started,
    // and waits at most `bound` for the thread to end. The thread is never destroyed while it
    // runs: after the bound it is left to end on its own, and close() answers false.
    bool close(std::chrono::milliseconds bound = defaultCloseBound);
    bool isClosed() const;
    bool isStarted() const;

    static constexpr std::chrono::milliseconds defaultCloseBound{3000};

    // On the worker's thread: the abort channel hears the stop request of close(). Elsewhere: nothing.
    static void trackAbortChannel(const std::shared_ptr<AbortChannel> &channel);

    BackgroundWorker(const BackgroundWorker &) = delete;
    BackgroundWorker &operator=(const BackgroundWorker &) = delete;

private:
    struct State;
    static void threadMain(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};
