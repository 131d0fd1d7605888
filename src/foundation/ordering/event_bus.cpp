/*
 * Keeps, for each event type, the list of subscription entries and delivers each posted event
 * through one microtask. Both add and post first prune cancelled entries, so the lists do not grow
 * with dead subscriptions. post copies the surviving list into the task, and the task checks each
 * entry's flag again, so a cancellation made before delivery still wins.
 */
#include "event_bus.h"

#include "foundation/logging/uncaught_error_handler.h"
#include "microtask_queue.h"

#include <algorithm>

namespace {
void dropCancelled(std::vector<std::shared_ptr<EventBusSubscription::Entry>> &entries)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto &e) { return !e->active; }),
                  entries.end());
}
}  // namespace

void EventBus::add(std::type_index type, std::shared_ptr<EventBusSubscription::Entry> entry)
{
    Entries &entries = m_entries[type];
    dropCancelled(entries);
    entries.push_back(std::move(entry));
}

void EventBus::post(std::type_index type, std::shared_ptr<const void> event)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        return;
    dropCancelled(it->second);
    if (it->second.empty())
        return;
    // The receivers are those subscribed now; later subscriptions miss this event.
    scheduleMicrotask([receivers = it->second, event = std::move(event)] {
        for (const auto &entry : receivers) {
            if (!entry->active)
                continue;
            // cancel() sets the entry's handler to null, which would destroy the function while it
            // runs; the local copy keeps it alive until the call returns.
            auto handler = entry->handler;  // the handler may cancel its own subscription
            try {
                handler(event.get());
            } catch (...) {
                UncaughtErrorHandler::report(std::current_exception());
            }
        }
    });
}

int EventBus::count(std::type_index type) const
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const auto &e) { return e->active; }));
}
