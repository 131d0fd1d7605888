/*
 * Forwards to the channel; with none, send fails and the port counts as closed.
 */
#include "reply_port.h"

#include "port_channel.h"

bool ReplyPort::send(WorkerMessage message) const { return m_channel && m_channel->send(std::move(message)); }

bool ReplyPort::isClosed() const { return !m_channel || m_channel->isClosed(); }
