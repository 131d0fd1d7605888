#pragma once

#include "vertx_event_bus.h"

#include <memory>

// The message bus over STOMP on a web socket; never connected in this system.
class VertxEventBusSTOMP : public VertxEventBus {
public:
    bool isOpen() const { return false; }

private:
    std::shared_ptr<void> m_client;  // the socket client; stays empty
};
