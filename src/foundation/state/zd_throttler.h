#pragma once

#include "zd_debouncer.h"

// Lets the first value of a burst through at once and the last held value when the window
// ends: a ZDDebouncer whose maxWait equals its wait, so a window is never stretched.
template <class T>
class ZDThrottler {
public:
    explicit ZDThrottler(std::chrono::milliseconds wait, bool leading = true, bool trailing = true,
                         SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter())
        : m_debounce(wait, wait, leading, trailing, std::move(startTimer))
    {
    }

    ZDStream<T> bind(ZDStream<T> input) const { return m_debounce.bind(std::move(input)); }

private:
    ZDDebouncer<T> m_debounce;
};
