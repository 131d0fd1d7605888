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
};
