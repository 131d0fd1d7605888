#pragma once

class LocalApiEventBus;

// The local bus's group for font loading; it carries no operations in this system.
class FontLoaderEventHandling {
public:
    explicit FontLoaderEventHandling(LocalApiEventBus &bus) : m_bus(bus) {}

private:
    [[maybe_unused]] LocalApiEventBus &m_bus;
};
