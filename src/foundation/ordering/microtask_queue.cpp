#include "microtask_queue.h"

#include "foundation/logging/uncaught_error_handler.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <QTimer>

MicrotaskQueue &MicrotaskQueue::current()
{
    thread_local MicrotaskQueue queue;
    return queue;
}

MicrotaskQueue::~MicrotaskQueue()
{
    delete m_fallback;
}

void MicrotaskQueue::schedule(Task task)
{
    m_tasks.push_back(std::move(task));
    armFallback();
}

void MicrotaskQueue::requestDrain() { armFallback(); }

namespace {
// A running task or observer counts as an event being handled: events it sends synchronously
// (a widget it creates sends ChildAdded) are part of its work and must not drain the queue
// again, or later tasks would run before this one has finished.
struct DeliveryScope {
    explicit DeliveryScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~DeliveryScope() { --m_depth; }
    DeliveryScope(const DeliveryScope &) = delete;
    DeliveryScope &operator=(const DeliveryScope &) = delete;
    int &m_depth;
};
}  // namespace

void MicrotaskQueue::drain()
{
    disarmFallback();
    for (;;) {
        while (!m_tasks.empty()) {
            Task task = std::move(m_tasks.front());
            m_tasks.pop_front();
            try {
                DeliveryScope scope(m_depth);
                task();
            } catch (...) {
                UncaughtErrorHandler::report(std::current_exception());
            }
        }
        // Observers may be added or removed by an observer; call a snapshot of those present.
        std::vector<int> handles;
        for (const auto &entry : m_observers)
            handles.push_back(entry.first);
        for (int handle : handles) {
            auto it = m_observers.find(handle);
            if (it == m_observers.end())
                continue;
            std::function<void()> observer = it->second;
            try {
                DeliveryScope scope(m_depth);
                observer();
            } catch (...) {
                UncaughtErrorHandler::report(std::current_exception());
            }
        }
        if (m_tasks.empty())
            break;
    }
}

int MicrotaskQueue::addDrainObserver(std::function<void()> observer)
{
    const int handle = m_nextObserver++;
    m_observers.emplace(handle, std::move(observer));
    return handle;
}

void MicrotaskQueue::removeDrainObserver(int handle) { m_observers.erase(handle); }

bool MicrotaskQueue::atLoopDepth()
{
    // A nested event loop (a modal dialog's exec) delivers its events deeper than the handler
    // that started it; remember per loop level where its events start.
    const int level = QThread::currentThread()->loopLevel();
    if (level == 0) {
        // No event loop runs (start-up code, a test body): events sent now are part of the
        // caller's work, such as building widgets; the fallback timer drains once a loop runs.
        m_loopBase.clear();
        return false;
    }
    if (static_cast<int>(m_loopBase.size()) > level + 1)
        m_loopBase.resize(level + 1);
    while (static_cast<int>(m_loopBase.size()) < level + 1)
        m_loopBase.push_back(m_depth);
    if (m_depth < m_loopBase[level])
        m_loopBase[level] = m_depth;
    return m_depth == m_loopBase[level];
}

void MicrotaskQueue::eventStarted()
{
    // Work queued outside any event (start-up code, a test body) runs before the next event.
    if (atLoopDepth() && !m_tasks.empty())
        drain();
    ++m_depth;
}

void MicrotaskQueue::eventFinished()
{
    if (m_depth > 0)
        --m_depth;
    if (atLoopDepth())
        drain();
}

void MicrotaskQueue::armFallback()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher)
        return;  // no event loop on this thread: only an explicit drain() runs the tasks
    if (m_fallback && m_fallbackDispatcher != dispatcher) {
        // The application (and its dispatcher) was replaced: the old timer can never fire.
        delete m_fallback;
        m_fallback = nullptr;
    }
    if (!m_fallback) {
        m_fallback = new QTimer;
        m_fallback->setSingleShot(true);
        m_fallback->setInterval(0);
        QObject::connect(m_fallback, &QTimer::timeout, [this] { drain(); });
        m_fallbackDispatcher = dispatcher;
    }
    if (!m_fallback->isActive())
        m_fallback->start();
}

void MicrotaskQueue::disarmFallback()
{
    if (m_fallback && m_fallback->isActive() && m_fallbackDispatcher
        && m_fallbackDispatcher == QAbstractEventDispatcher::instance(QThread::currentThread()))
        m_fallback->stop();
}

void scheduleMicrotask(MicrotaskQueue::Task task) { MicrotaskQueue::current().schedule(std::move(task)); }
