#pragma once

#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAbstractEventDispatcher;
class QTimer;

// The thread's queue of microtasks: short continuations that must run after the code that
// scheduled them has returned, in scheduling order, and before the thread's event loop handles
// its next event. Qt's posted events cannot give this (an event posted earlier would run first),
// so an application brackets every event delivery with eventStarted()/eventFinished() (see
// MicrotaskApplication::notify) and the queue is drained whenever delivery is back at the depth
// of a running event loop (QEventLoop::exec; events sent while no loop runs do not drain). Without such an application (plain QCoreApplication, tests) a
// zero-delay timer drains the queue instead; drain() runs it explicitly.
class MicrotaskQueue {
public:
    using Task = std::function<void()>;

    static MicrotaskQueue &current();  // the calling thread's queue

    void schedule(Task task);
    // Runs every task, including those scheduled while draining, then the drain observers
    // (the frame pass), and again until both are quiet. A failing task is reported to
    // UncaughtErrorHandler and the rest still run.
    void drain();
    bool isEmpty() const { return m_tasks.empty(); }
    std::size_t size() const { return m_tasks.size(); }

    // Called at the end of every drain, when the queue is empty. Returns a handle.
    int addDrainObserver(std::function<void()> observer);
    void removeDrainObserver(int handle);
    // Makes sure a drain follows soon, also when no task is queued (the fallback timer).
    void requestDrain();

    // Event-delivery bracket, called by the application around each delivered event.
    void eventStarted();
    void eventFinished();
    int eventDepth() const { return m_depth; }

    MicrotaskQueue(const MicrotaskQueue &) = delete;
    MicrotaskQueue &operator=(const MicrotaskQueue &) = delete;
    ~MicrotaskQueue();

private:
    MicrotaskQueue() = default;
    bool atLoopDepth();
    void armFallback();
    void disarmFallback();

    std::deque<Task> m_tasks;
    std::map<int, std::function<void()>> m_observers;
    int m_nextObserver = 1;
    int m_depth = 0;            // events being delivered on this thread, nested
    std::vector<int> m_loopBase;  // per running event-loop level: the depth its events start at
    QTimer *m_fallback = nullptr;
    QPointer<QAbstractEventDispatcher> m_fallbackDispatcher;
};

// Shorthand for MicrotaskQueue::current().schedule(task).
void scheduleMicrotask(MicrotaskQueue::Task task);
