/*
 * Wraps the message in a SimpleInfoEvent and fires it on the bus.
 */
#include "error_event_handling.h"

#include "simple_info_event.h"

void ErrorEventHandling::FireInfo(const QString &message) { m_bus.fire(SimpleInfoEvent{message}); }
