#pragma once

#include "port_channel.h"
#include "reply_port.h"

#include <memory>

// A run's receiving port, owned by the user-interface side that opened it. Its handler sees one
// message at a time on this thread, in the order sent, with the microtasks drained between
// messages. Closing (also by destruction) drops whatever is still queued and every later message.
class ReceivingPort {
public:
    explicit ReceivingPort(std::chrono::milliseconds deliveryBudget = PortChannel::defaultDeliveryBudget);
    ~ReceivingPort();

    void listen(PortChannel::Handler handler);
    ReplyPort sendPort() const { return ReplyPort(m_channel); }
    // The channel itself, for continuations that must run behind the messages sent so far.
    const std::shared_ptr<PortChannel> &channel() const { return m_channel; }

    void close();
    bool isClosed() const;

    ReceivingPort(const ReceivingPort &) = delete;
    ReceivingPort &operator=(const ReceivingPort &) = delete;

private:
    std::shared_ptr<PortChannel> m_channel;
};
