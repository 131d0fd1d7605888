#pragma once

#include "worker_message.h"

#include <memory>

class PortChannel;

// The sending end of a run's receiving port: the worker (on its thread) and the run controller
// send their messages here. Thread-safe; messages from one sender arrive in the order sent; a
// message sent after the receiving port has closed is dropped. Copies lead to the same port.
class ReplyPort {
public:
    ReplyPort() = default;  // leads nowhere; drops everything
    explicit ReplyPort(std::shared_ptr<PortChannel> channel) : m_channel(std::move(channel)) {}

    // False when the message was dropped.
    bool send(WorkerMessage message) const;
    bool isClosed() const;

    friend bool operator==(const ReplyPort &a, const ReplyPort &b) { return a.m_channel == b.m_channel; }

private:
    std::shared_ptr<PortChannel> m_channel;
};
