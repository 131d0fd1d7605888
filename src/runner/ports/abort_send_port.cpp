/*
 * Forwards to the shared channel; a port without one drops events and reports closed.
 */
#include "abort_send_port.h"

#include "abort_channel.h"

bool AbortSendPort::send(const AbortEvent &event) const { return m_channel && m_channel->send(event); }

bool AbortSendPort::isClosed() const { return !m_channel || m_channel->isClosed(); }
