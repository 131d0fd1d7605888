#pragma once

#include "runner/events/abort_event.h"

#include <functional>
#include <mutex>

// The shared inside of an abort port. Its listener runs on the thread that sends, at once: the
// worker may be blocked in a back-end request, and an abort must reach it there (the listener
// trips the request's abort flag and sets the worker's atomic stop flag). Once close() has
// returned, the listener is never called again.
class AbortChannel {
public:
    using Listener = std::function<void(const AbortEvent &)>;

    explicit AbortChannel(Listener listener);

    // Calls the listener; false, and nothing called, when the port is closed. A listener that
    // throws is reported to UncaughtErrorHandler.
    bool send(const AbortEvent &event);
    // Waits for a listener call running on another thread to return.
    void close();
    bool isClosed() const;

private:
    mutable std::recursive_mutex m_mutex;  // held while the listener runs; the listener may close
    Listener m_listener;
    bool m_closed = false;
};
