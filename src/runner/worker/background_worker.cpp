/*
 * Runs posted jobs one at a time on a single thread that the first post starts. All mutable fields
 * live in a shared State guarded by one mutex and signalled through one condition variable. The
 * thread holds its own shared pointer to that State, and a thread-local weak pointer lets code on
 * the thread find its worker. close marks the worker stopping, sends an AbortEvent to each abort
 * channel registered on the thread, trips the request-abort flag, and then joins or detaches the
 * thread.
 */
#include "background_worker.h"

#include "runner/failure/failure.h"
#include "runner/ports/abort_channel.h"

#include "backend/gateway/request_abort_flag.h"
#include "foundation/platform/service_locator.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Shared with the thread, so that a thread left running after close() never touches freed memory.
struct BackgroundWorker::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    std::vector<std::weak_ptr<AbortChannel>> abortChannels;
    std::shared_ptr<RequestAbortFlag> abortFlag = std::make_shared<RequestAbortFlag>();
    std::thread thread;
    bool started = false;
    bool stopping = false;
    bool finished = false;
};

namespace {
// Set only in threadMain, so it is empty on any other thread. It is held as void and cast back to
// State in trackAbortChannel.
thread_local std::weak_ptr<void> currentState;  // the State of the worker whose thread this is
}

BackgroundWorker::BackgroundWorker() : m_state(std::make_shared<State>()) {}

BackgroundWorker::~BackgroundWorker() { close(); }

bool BackgroundWorker::post(Job job)
{
    std::lock_guard lock(m_state->mutex);
    // Checked under the lock, so no job is queued once close has begun.
    if (m_state->stopping)
        return false;
    m_state->jobs.push_back(std::move(job));
    if (!m_state->started) {
        m_state->started = true;
        // The thread gets its own copy of the shared State, which keeps the State alive even after
        // the worker is destroyed.
        m_state->thread = std::thread(&BackgroundWorker::threadMain, m_state);
    }
    m_state->changed.notify_all();
    return true;
}

void BackgroundWorker::threadMain(std::shared_ptr<State> state)
{
    currentState = state;
    ServiceLocator::instance().registerSingleton<RequestAbortFlag>(state->abortFlag);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(state->mutex);
            // Stopping takes precedence over queued jobs: once close is called, the remaining jobs
            // never run.
            state->changed.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
            if (state->stopping)
                break;
            job = std::move(state->jobs.front());
            state->jobs.pop_front();
            state->abortFlag->reset();  // an abort of the previous run must not fail this one's requests
        }
        try {
            // Runs outside the lock so that post and close are not blocked while a job runs.
            job();
        } catch (...) {
            const Failure failure = Failure::capture(std::current_exception());
            std::fprintf(stderr, "Background worker: a job failed: %s\n", qPrintable(failure.text));
        }
    }
    ServiceLocator::instance().reset();
    std::lock_guard lock(state->mutex);
    state->jobs.clear();
    // close waits for this flag.
    state->finished = true;
    state->changed.notify_all();
}

bool BackgroundWorker::close(std::chrono::milliseconds bound)
{
    std::vector<std::weak_ptr<AbortChannel>> channels;
    {
        std::lock_guard lock(m_state->mutex);
        // A later close, after the thread was joined or detached, returns the outcome recorded
        // then: finished, or never started.
        if (m_state->stopping && !m_state->thread.joinable())
            return m_state->finished || !m_state->started;
        m_state->stopping = true;
        // The channels are taken out under the lock but sent to after it is released, so their
        // listeners never run while the worker's mutex is held.
        channels.swap(m_state->abortChannels);
        m_state->changed.notify_all();
        if (!m_state->started)
            return true;
    }
    for (const auto &weak : channels)
        if (auto channel = weak.lock())
            channel->send(AbortEvent{});
    m_state->abortFlag->abort();

    std::unique_lock lock(m_state->mutex);
    const bool ended = m_state->changed.wait_for(lock, bound, [&] { return m_state->finished; });
    // Moving the thread out means it is joined or detached exactly once, and any later close sees
    // it as not joinable.
    std::thread thread = std::move(m_state->thread);
    lock.unlock();
    if (ended) {
        thread.join();
        return true;
    }
    std::fprintf(stderr, "Background worker: still running %lld ms after the request to stop; left to end on its own\n",
                 static_cast<long long>(bound.count()));
    // Detached, because destroying a still-joinable std::thread would terminate the program.
    thread.detach();
    return false;
}

bool BackgroundWorker::isClosed() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->stopping;
}

bool BackgroundWorker::isStarted() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->started;
}

void BackgroundWorker::trackAbortChannel(const std::shared_ptr<AbortChannel> &channel)
{
    auto state = std::static_pointer_cast<State>(currentState.lock());
    if (!state)
        return;
    bool stopAtOnce = false;
    {
        std::lock_guard lock(state->mutex);
        // Channels that are gone or closed are pruned at each registration, so the list does not
        // grow across runs.
        std::erase_if(state->abortChannels, [](const std::weak_ptr<AbortChannel> &weak) {
            const auto held = weak.lock();
            return !held || held->isClosed();
        });
        if (state->stopping)
            stopAtOnce = true;
        else
            state->abortChannels.push_back(channel);
    }
    // A port opened after close has begun hears the stop at once, and the send happens outside the
    // lock.
    if (stopAtOnce)
        channel->send(AbortEvent{});
}
