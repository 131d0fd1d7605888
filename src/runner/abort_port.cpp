/*
 * Owns a shared AbortChannel made from the listener and tracked by BackgroundWorker. Send ports
 * share that channel, and destruction closes it.
 */
#include "abort_port.h"

#include "abort_channel.h"
#include "background_worker.h"

AbortPort::AbortPort(Listener listener) : m_channel(std::make_shared<AbortChannel>(std::move(listener)))
{
    BackgroundWorker::trackAbortChannel(m_channel);
}

AbortPort::~AbortPort() { close(); }

AbortSendPort AbortPort::sendPort() const { return AbortSendPort(m_channel); }

void AbortPort::close() { m_channel->close(); }
