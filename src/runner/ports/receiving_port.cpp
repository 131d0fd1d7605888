/*
 * Owns one channel opened on the constructing thread with the given delivery budget, forwarding
 * each call to it.
 */
#include "receiving_port.h"

ReceivingPort::ReceivingPort(std::chrono::milliseconds deliveryBudget) : m_channel(PortChannel::open(deliveryBudget))
{
}

// Destruction closes the channel, so queued messages are dropped.
ReceivingPort::~ReceivingPort() { close(); }

void ReceivingPort::listen(PortChannel::Handler handler) { m_channel->listen(std::move(handler)); }

void ReceivingPort::close() { m_channel->close(); }

bool ReceivingPort::isClosed() const { return m_channel->isClosed(); }
