#pragma once

#include "event_bus_subscription.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

// The in-process broadcast bus of the UI thread. A subscription is made for one exact event
// type. fire() returns at once; the event reaches every subscription of its type that exists at
// that moment in one microtask, in the order of subscribing, after the firing code has returned
// and, like every microtask, before the thread handles its next event. Events fired one after
// another arrive in firing order.
class EventBus {
public:
    template <class E, class Handler>
    EventBusSubscription on(Handler handler)
    {
        auto entry = std::make_shared<EventBusSubscription::Entry>();
        entry->handler = [h = std::function<void(const E &)>(std::move(handler))](const void *event) {
            h(*static_cast<const E *>(event));
        };
        add(typeid(E), entry);
        return EventBusSubscription(entry);
    }

    template <class E>
    void fire(E event)
    {
        auto held = std::make_shared<E>(std::move(event));
        post(typeid(E), std::shared_ptr<const void>(held, held.get()));
    }

    // Subscriptions of that type that are not cancelled.
    template <class E>
    int subscriptionCount() const { return count(typeid(E)); }

private:
    using Entries = std::vector<std::shared_ptr<EventBusSubscription::Entry>>;

    void add(std::type_index type, std::shared_ptr<EventBusSubscription::Entry> entry);
    void post(std::type_index type, std::shared_ptr<const void> event);
    int count(std::type_index type) const;

    std::unordered_map<std::type_index, Entries> m_entries;
};
