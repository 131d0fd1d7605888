#pragma once

#include <QByteArray>

#include <chrono>
#include <optional>

// One HTTP request as the transport sends it. Only the content type header is set, and only
// when the request has one; the body is sent as it is.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    QByteArray url;          // fully encoded
    QByteArray contentType;  // empty: no content type header
    QByteArray body;
    std::optional<std::chrono::milliseconds> maxWait;  // none: no time limit
    // A request that does no harm when it arrives twice (a read) may use the thread's kept
    // connection; libcurl sends it again on a new connection when the kept one turns out to be
    // closed. Any other request goes over a new connection that is closed after it, so it is
    // sent at most once and a lost connection is a failure.
    bool idempotent = false;
};
