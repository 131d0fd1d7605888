#pragma once

#include "../wait_limit.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// A gate that a job on the background worker waits at until the test opens it.
class Gate {
public:
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // False when nobody opened it within the time.
    bool wait(std::chrono::milliseconds limit = kWaitLimit)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};
