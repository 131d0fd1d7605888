#pragma once

#include <chrono>
#include <functional>

// The seam through which time-based helpers start their timers, so that tests can drive time.
// start() calls the callback once after the delay on the calling thread's event loop and
// returns a function that cancels it (harmless after it fired).
class SingleShotTimer {
public:
    using Cancel = std::function<void()>;
    using Starter = std::function<Cancel(std::chrono::milliseconds delay, std::function<void()> callback)>;

    static Cancel start(std::chrono::milliseconds delay, std::function<void()> callback);
    static Starter qtStarter() { return &SingleShotTimer::start; }
};
