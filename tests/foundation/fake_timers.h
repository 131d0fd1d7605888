/*
 * Provides a fake clock for code that takes a SingleShotTimer::Starter. Each started timer is kept
 * with an absolute due time. advanceTo() runs the due callbacks earliest first, moving the virtual
 * time to each due time as it goes.
 */
#pragma once

#include "foundation/ordering/single_shot_timer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// Timers driven by the test: advance() moves a virtual clock and fires what falls due, in order.
class FakeTimers {
public:
    SingleShotTimer::Starter starter()
    {
        return [this](std::chrono::milliseconds delay, std::function<void()> callback) {
            // The due time is absolute: a timer started at now 100 with a 50 ms delay falls due at
            // 150.
            auto timer = std::make_shared<Timer>(Timer{m_now + delay.count(), std::move(callback)});
            m_timers.push_back(timer);
            // Cancelling only clears the callback, and pending() and advanceTo() treat a null
            // callback as done.
            return SingleShotTimer::Cancel([timer] { timer->callback = nullptr; });
        };
    }

    long long now() const { return m_now; }

    void advanceTo(long long time)
    {
        // The loop rescans after each callback, so timers that a callback starts also fire if they
        // are due by time. On equal due times the earlier-started timer wins, because only a
        // strictly earlier due time replaces next.
        for (;;) {
            std::shared_ptr<Timer> next;
            for (const auto &t : m_timers)
                if (t->callback && t->due <= time && (!next || t->due < next->due))
                    next = t;
            if (!next)
                break;
            // Set before the call, so a timer started inside the callback counts its delay from
            // this due time.
            m_now = next->due;
            // The callback is taken out before the call, so the timer no longer counts as pending
            // and a cancel from inside the callback has nothing left to clear.
            auto callback = std::move(next->callback);
            next->callback = nullptr;
            callback();
        }
        m_now = time;
    }

    int pending() const
    {
        int n = 0;
        for (const auto &t : m_timers)
            n += t->callback ? 1 : 0;
        return n;
    }

private:
    struct Timer {
        long long due;
        std::function<void()> callback;
    };
    long long m_now = 0;
    std::vector<std::shared_ptr<Timer>> m_timers;
};
