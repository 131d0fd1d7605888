#pragma once

#include <functional>

// A listener's hold on a ZDStream: cancel ends it; pause holds back deliveries until resume.
class ZDStreamSubscription {
public:
    ZDStreamSubscription() = default;
    ZDStreamSubscription(std::function<void()> cancel, std::function<void()> pause, std::function<void()> resume)
        : m_cancel(std::move(cancel)), m_pause(std::move(pause)), m_resume(std::move(resume))
    {
    }

    void cancel();  // a second call does nothing
    void pause() const
    {
        if (m_pause)
            m_pause();
    }
    void resume() const
    {
        if (m_resume)
            m_resume();
    }

private:
    std::function<void()> m_cancel;
    std::function<void()> m_pause;
    std::function<void()> m_resume;
};
