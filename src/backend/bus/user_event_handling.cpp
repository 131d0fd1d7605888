/*
 * Fires an empty login event; subscribers run in a later microtask.
 */
#include "user_event_handling.h"

void UserEventHandling::FireUserLoggedIn() { m_bus.fire(UserLoggedInEvent{}); }
