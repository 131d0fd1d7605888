#pragma once

#include "runner/events/abort_event.h"

#include <memory>

class AbortChannel;

// The sending end of a worker's abort port, as it travels in RegisterEvent. Copies lead to the same
// port and compare equal. send() calls the worker's listener on the calling thread; a port that is
// closed (the worker's run has ended) drops the event.
class AbortSendPort {
public:
    AbortSendPort() = default;  // leads nowhere; drops everything
    explicit AbortSendPort(std::shared_ptr<AbortChannel> channel) : m_channel(std::move(channel)) {}

    bool send(const AbortEvent &event = {}) const;
    bool isClosed() const;

    friend bool operator==(const AbortSendPort &a, const AbortSendPort &b) { return a.m_channel == b.m_channel; }

private:
    std::shared_ptr<AbortChannel> m_channel;
};
