#pragma once

#include "runner/ports/abort_send_port.h"

#include <functional>
#include <memory>

class AbortChannel;

// The worker's abort port, opened at the start of its run and closed when its stages end (or when
// this object goes). The listener runs on the thread that sends the AbortEvent (the user interface,
// or the shell closing the background worker), so it must only touch what is safe from another
// thread: an atomic flag, a reply port, the thread's RequestAbortFlag held by shared pointer.
// Opened on the background worker's thread, the port also hears the shell's stop request.
class AbortPort {
public:
    using Listener = std::function<void(const AbortEvent &)>;

    explicit AbortPort(Listener listener);
    ~AbortPort();

    AbortSendPort sendPort() const;
    // After close() returns the listener is not called any more.
    void close();

    AbortPort(const AbortPort &) = delete;
    AbortPort &operator=(const AbortPort &) = delete;

private:
    std::shared_ptr<AbortChannel> m_channel;
};
