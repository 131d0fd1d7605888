#pragma once

#include <functional>
#include <memory>

// One subscription of an EventBus. Copies share it. Dropping the handle does not end the
// subscription; cancel() does. A cancelled subscription receives nothing more, not even events
// that were fired before the cancellation and are still waiting for delivery.
class EventBusSubscription {
public:
    struct Entry;

    EventBusSubscription() = default;
    explicit EventBusSubscription(std::shared_ptr<Entry> entry) : m_entry(std::move(entry)) {}

    void cancel();
    bool isActive() const;

private:
    std::shared_ptr<Entry> m_entry;
};

struct EventBusSubscription::Entry {
    std::function<void(const void *event)> handler;
    bool active = true;
};
