/*
 * Opens a channel with the default budget on this thread, forwards each call, and closes it when
 * destroyed.
 */
#include "receiving_port.h"

ReceivingPort::ReceivingPort() : m_channel(PortChannel::open()) {}

ReceivingPort::~ReceivingPort() { close(); }

void ReceivingPort::listen(PortChannel::Handler handler) { m_channel->listen(std::move(handler)); }

void ReceivingPort::close() { m_channel->close(); }

bool ReceivingPort::isClosed() const { return m_channel->isClosed(); }
