#pragma once

#include "local_api_event_bus.h"

// The local bus's group for information and error events.
class ErrorEventHandling {
public:
    explicit ErrorEventHandling(LocalApiEventBus &bus) : m_bus(bus) {}

    void FireInfo(const QString &message);

private:
    LocalApiEventBus &m_bus;
};
