#pragma once

#include "foundation/ordering/single_shot_timer.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <vector>

class QObject;
class QWidget;

// Paces the repaints of widgets that change faster than a screen shows (the run log, the progress
// box, an animation): they ask the pacer for a frame instead of updating themselves, and at the
// frame the pacer runs every task asked for since the last one, in the order asked, in one turn
// of the event loop, so that the window repaints once however many widgets changed and however
// often. A frame asked for after a quiet spell comes at the next turn of the event loop; frames
// are at least kFrameInterval apart, so a window repaints at most 59 times a second through it.
// A task whose context object is gone is skipped. User-interface thread only.
class FramePacer {
public:
    using Task = std::function<void()>;

    static constexpr std::chrono::milliseconds kFrameInterval{17};

    explicit FramePacer(SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter());
    ~FramePacer();
    FramePacer(const FramePacer &) = delete;
    FramePacer &operator=(const FramePacer &) = delete;

    // The user-interface thread's pacer (Qt's timers), shared by the widgets of every window.
    static FramePacer &shared();

    // Runs the task at the next frame. A context that already waits for the frame keeps its first
    // task: asking again before the frame costs nothing.
    void schedule(QObject *context, Task task);
    // Updates the widget at the next frame.
    void update(QWidget *widget);

    bool framePending() const { return !m_tasks.empty(); }
    int frameCount() const { return m_frames; }

private:
    struct Pending {
        QPointer<QObject> context;
        Task task;
    };
    void arm(std::chrono::milliseconds delay);
    void runFrame();
    void intervalOver();

    SingleShotTimer::Starter m_startTimer;
    SingleShotTimer::Cancel m_cancel;
    bool m_timerRunning = false;
    bool m_inInterval = false;  // a frame ran less than kFrameInterval ago
    std::vector<Pending> m_tasks;
    int m_frames = 0;
};
