#include "frame_pacer.h"

#include "foundation/logging/uncaught_error_handler.h"

#include <QWidget>

#include <algorithm>

FramePacer::FramePacer(SingleShotTimer::Starter startTimer) : m_startTimer(std::move(startTimer)) {}

FramePacer::~FramePacer()
{
    if (m_cancel)
        m_cancel();
}

FramePacer &FramePacer::shared()
{
    // Never destroyed: widgets may ask for frames until the application ends, and its timers
    // must not be touched after the event loop is gone.
    static FramePacer *pacer = new FramePacer;
    return *pacer;
}

void FramePacer::schedule(QObject *context, Task task)
{
    const bool waiting = std::any_of(m_tasks.begin(), m_tasks.end(),
                                     [context](const Pending &p) { return p.context == context; });
    if (waiting)
        return;
    m_tasks.push_back({context, std::move(task)});
    if (!m_timerRunning)
        arm(std::chrono::milliseconds(0));  // after a quiet spell: at the next turn of the event loop
}

void FramePacer::update(QWidget *widget)
{
    schedule(widget, [widget] { widget->update(); });
}

void FramePacer::arm(std::chrono::milliseconds delay)
{
    m_timerRunning = true;
    m_cancel = m_startTimer(delay, [this] {
        m_timerRunning = false;
        m_cancel = nullptr;
        if (m_inInterval)
            intervalOver();
        else
            runFrame();
    });
}

void FramePacer::runFrame()
{
    ++m_frames;
    std::vector<Pending> tasks;
    tasks.swap(m_tasks);  // what a task asks for now goes to the next frame
    m_inInterval = true;
    arm(kFrameInterval);
    for (Pending &p : tasks) {
        if (!p.context)
            continue;
        try {
            p.task();
        } catch (...) {
            UncaughtErrorHandler::report(std::current_exception());
        }
    }
}

void FramePacer::intervalOver()
{
    m_inInterval = false;
    if (!m_tasks.empty())
        runFrame();
}
