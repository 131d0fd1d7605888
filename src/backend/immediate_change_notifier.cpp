#include "immediate_change_notifier.h"

#include <algorithm>

int ImmediateChangeNotifier::addListener(Listener listener)
{
    m_listeners.emplace_back(++m_nextHandle, std::move(listener));
    return m_nextHandle;
}

void ImmediateChangeNotifier::removeListener(int handle)
{
    std::erase_if(m_listeners, [handle](const auto &entry) { return entry.first == handle; });
}

void ImmediateChangeNotifier::notifyListeners()
{
    // A listener may add or remove listeners; this round calls the ones present at its start.
    const auto listeners = m_listeners;
    for (const auto &entry : listeners)
        entry.second();
}
