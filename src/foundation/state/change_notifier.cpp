/*
 * Keeps listeners in a map keyed by increasing handles, so notification follows the order of
 * adding. notifyListeners takes a snapshot of the handles first and skips any removed during the
 * loop. It stops if the life token expires and reports listener exceptions instead of passing them
 * on.
 */
#include "change_notifier.h"

#include "foundation/logging/uncaught_error_handler.h"

#include <QDebug>

#include <vector>

ChangeNotifier::ChangeNotifier() : m_life(std::make_shared<ChangeNotifier *>(this)) {}

ChangeNotifier::~ChangeNotifier() = default;

int ChangeNotifier::addListener(Listener listener)
{
    const int handle = m_nextHandle++;
    // After dispose a handle is still returned, but nothing is stored.
    if (!m_disposed)
        m_listeners.emplace(handle, std::move(listener));
    return handle;
}

void ChangeNotifier::removeListener(int handle) { m_listeners.erase(handle); }

void ChangeNotifier::notifyListeners()
{
    std::vector<int> handles;
    handles.reserve(m_listeners.size());
    for (const auto &entry : m_listeners)
        handles.push_back(entry.first);
    // The weak copy expires when a listener destroys this object; after that no member may be
    // touched.
    std::weak_ptr<ChangeNotifier *> alive = m_life;
    for (int handle : handles) {
        if (alive.expired())
            return;  // a listener destroyed this notifier
        auto it = m_listeners.find(handle);
        if (it == m_listeners.end())
            continue;
        Listener listener = it->second;  // the listener may remove itself while it runs
        try {
            listener();
        } catch (...) {
            UncaughtErrorHandler::report(std::current_exception());
        }
    }
}

void ChangeNotifier::dispose()
{
    if (m_disposed) {
        qWarning().noquote() << "Already disposed";
        return;
    }
    m_disposed = true;
    m_listeners.clear();
}
