#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

// One blocking request to the package server with libcurl, for a pool thread: a new handle per
// request, a connect time-out of 200 ms and no other time-out, no headers of our own, TLS
// verified. The abort flag ends a request in flight within a few tens of milliseconds.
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

    static constexpr long kConnectTimeoutMs = 200;
    static constexpr qsizetype kMaxReplyBytes = 1024 * 1024;

    // url: an encoded address (ZDPackageServerPaths::address); sent as is, dot segments too.
    static Reply send(Method method, const QByteArray &url, const std::shared_ptr<std::atomic_bool> &abort);
};
