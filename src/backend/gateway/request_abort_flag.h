#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

// Interrupts the back-end requests of one thread. The thread that sends requests registers one
// flag in its own service locator; any other thread may call abort() or abortAfter().
//
// abort() cuts at once: a request in flight ends with an aborted failure, and later requests fail
// without being sent until reset(). abortAfter(grace) cuts only what hangs: requests go on as
// usual, but each may take at most `grace` from then on (a request in flight counted from the
// call, a later one from its own start); the first one that outlasts it is cut, and from then on
// the flag is tripped as after abort().
class RequestAbortFlag {
public:
    using Clock = std::chrono::steady_clock;

    void abort() { m_aborted.store(true); }
    void abortAfter(Clock::duration grace)
    {
        std::lock_guard lock(m_mutex);
        if (!m_graceFrom) {  // a second call keeps the first, earlier, deadline
            m_graceFrom = Clock::now();
            m_grace = grace;
        }
    }
    void reset()
    {
        std::lock_guard lock(m_mutex);
        m_aborted.store(false);
        m_graceFrom.reset();
    }
    bool isAborted() const { return m_aborted.load(); }

    // When a request that began at `start` is to be cut: none while abortAfter() was not called.
    std::optional<Clock::time_point> deadlineFor(Clock::time_point start) const
    {
        std::lock_guard lock(m_mutex);
        if (!m_graceFrom)
            return std::nullopt;
        return std::max(start, *m_graceFrom) + m_grace;
    }

private:
    std::atomic<bool> m_aborted{false};
    mutable std::mutex m_mutex;
    std::optional<Clock::time_point> m_graceFrom;
    Clock::duration m_grace{};
};
