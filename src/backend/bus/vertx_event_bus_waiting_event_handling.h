#pragma once

class LocalApiEventBus;

// The local bus's group for waiting for the message bus; it carries no operations in this system.
class VertxEventBusWaitingEventHandling {
public:
    explicit VertxEventBusWaitingEventHandling(LocalApiEventBus &bus) : m_bus(bus) {}

private:
    [[maybe_unused]] LocalApiEventBus &m_bus;
};
