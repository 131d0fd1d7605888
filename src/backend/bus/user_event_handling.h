/*
 * Wraps the bus's protected connect for login and logout handlers. Only login can be fired from
 * here, and each On call replaces an earlier subscription of the same subscriber and handler.
 */
#pragma once

#include "local_api_event_bus.h"
#include "user_logged_in_event.h"
#include "user_logged_out_event.h"

// The local bus's group for login and logout.
class UserEventHandling {
public:
    explicit UserEventHandling(LocalApiEventBus &bus) : m_bus(bus) {}

    void FireUserLoggedIn();

    template <class S>
    void OnUserLoggedIn(S *subscriber, void (S::*handler)(const UserLoggedInEvent &))
    {
        m_bus.connect(subscriber, handler);
    }

    template <class S>
    void OnUserLoggedOut(S *subscriber, void (S::*handler)(const UserLoggedOutEvent &))
    {
        m_bus.connect(subscriber, handler);
    }

private:
    LocalApiEventBus &m_bus;
};
