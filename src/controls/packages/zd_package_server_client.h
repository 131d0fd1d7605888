#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

// Requests to the package server with libcurl: a new handle per request, bounded time-outs (to
// connect and for the whole request), no headers of our own, TLS verified. The abort flag ends a
// request in flight within a few tens of milliseconds.
//
// start() runs a request on the client's own two threads, never on the global thread pool that
// spreadsheet reading and the login share: a server that accepts and never answers holds only
// these, and only until the whole-request time-out. When the application object goes away,
// requests still in flight are aborted and their threads joined, so shutdown waits for them only
// a few tens of milliseconds.
class ZDPackageServerClient {
public:
    enum class Method { Get, Put };

    struct Reply {
        long status = 0;
        QByteArray body;
        QByteArray contentType;
        QString error;  // set when no answer arrived (refused, timed out, aborted, too large)

        bool answered() const { return error.isEmpty(); }
        // Only statuses 200 to 299 count as answers.
        bool ok() const { return answered() && status >= 200 && status <= 299; }
        // The failure's text for the debug output.
        QString failureText(const QByteArray &url) const;
    };

    // How long a request may take: to connect, and as a whole (connecting, sending, waiting for
    // and reading the answer).
    struct Limits {
        std::chrono::milliseconds connect{10000};
        std::chrono::milliseconds whole{30000};
    };

    static constexpr qsizetype kMaxReplyBytes = 1024 * 1024;
    static constexpr int kThreads = 2;  // the installer request and the usage record travel together

    // Sends the request on the client's own threads; the future gives the answer, or the failure
    // (refused, timed out, aborted, too large) as Reply::error. url: an encoded address
    // (ZDPackageServerPaths::address), sent as is, dot segments too. Needs a QCoreApplication.
    static QFuture<Reply> start(Method method, const QByteArray &url, std::shared_ptr<std::atomic_bool> abort,
                                Limits limits);

private:
    // The request on the calling thread, until the answer, a failure, a time-out or aborted().
    static Reply perform(Method method, const QByteArray &url, const std::function<bool()> &aborted,
                         const Limits &limits);
};
