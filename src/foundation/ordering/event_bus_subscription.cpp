/*
 * Cancelling changes the one entry all copies share; an empty handle cancels nothing and reports
 * inactive.
 */
#include "event_bus_subscription.h"

void EventBusSubscription::cancel()
{
    if (m_entry) {
        m_entry->active = false;
        m_entry->handler = nullptr;  // release what the handler holds
    }
}

bool EventBusSubscription::isActive() const { return m_entry && m_entry->active; }
