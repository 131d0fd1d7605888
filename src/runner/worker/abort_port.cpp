/*
 * Wraps an abort channel that the background worker tracks when the port is opened on its thread.
 * Destroying the port closes the channel.
 */
#include "abort_port.h"

#include "background_worker.h"
#include "runner/ports/abort_channel.h"

AbortPort::AbortPort(Listener listener) : m_channel(std::make_shared<AbortChannel>(std::move(listener)))
{
    BackgroundWorker::trackAbortChannel(m_channel);
}

AbortPort::~AbortPort() { close(); }

AbortSendPort AbortPort::sendPort() const { return AbortSendPort(m_channel); }

void AbortPort::close() { m_channel->close(); }
