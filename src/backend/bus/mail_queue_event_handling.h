#pragma once

#include "local_api_event_bus.h"
#include "mail_queue_event.h"

// The local bus's group for changes of the mail queue.
class MailQueueEventHandling {
public:
    explicit MailQueueEventHandling(LocalApiEventBus &bus) : m_bus(bus) {}

    template <class S>
    void OnMailQueue(S *subscriber, void (S::*handler)(const MailQueueEvent &))
    {
        m_bus.connect(subscriber, handler);
    }

private:
    LocalApiEventBus &m_bus;
};
