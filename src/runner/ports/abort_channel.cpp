/*
 * Holds a recursive mutex during each listener call, so a close() on another thread waits for that
 * call to return before dropping the listener.
 */
#include "abort_channel.h"

#include "foundation/logging/uncaught_error_handler.h"

AbortChannel::AbortChannel(Listener listener) : m_listener(std::move(listener)) {}

bool AbortChannel::send(const AbortEvent &event)
{
    std::lock_guard lock(m_mutex);
    if (m_closed || !m_listener)
        return false;
    try {
        m_listener(event);
    } catch (...) {
        UncaughtErrorHandler::report(std::current_exception());
    }
    return true;
}

void AbortChannel::close()
{
    Listener dropped;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        // The listener is moved out under the lock and destroyed only when close() returns.
        dropped = std::move(m_listener);
        m_listener = nullptr;
    }
}

bool AbortChannel::isClosed() const
{
    std::lock_guard lock(m_mutex);
    return m_closed;
}
