#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class JsonObject;

// The outcome of one HTTP request: a reply (status, content type, body) or a failure. Error
// texts name the kind of failure only, never the address, so that they can be shown and logged.
struct HttpResponse {
    enum class Failure {
        None,
        Transport,       // refused, unknown host, TLS, dropped connection, time limit
        NotSent,         // never sent: the HTTP library or its handles could not be set up
        TransferFailed,  // the HTTP library failed while the request was under way: it may have arrived
        Aborted,         // cut by the thread's RequestAbortFlag while under way: it may have arrived
        AbortedUnsent,   // not sent: the thread's RequestAbortFlag was tripped before
        TooLarge,        // the body passed HttpTransport::maxReplyBytes
        NotConfigured    // the calling thread has no configuration registered
    };

    Failure failure = Failure::None;
    int curlCode = 0;
    // The operating system's error of the last connection attempt (errno), 0 when there was none.
    long osErrno = 0;
    // The bytes of the request that libcurl had issued when a transfer failed: more than none
    // means it may have arrived, whatever the code says.
    long requestBytes = 0;
    QString errorText;
    long status = 0;
    QByteArray contentType;
    QByteArray body;

    // The failure of a request that could not be built: no configuration registered.
    static HttpResponse notConfigured();

    bool isOk() const { return failure == Failure::None; }
    // The back end's host actively refused the connection (nothing listens on the port): libcurl's
    // "couldn't connect" with ECONNREFUSED. An unreachable host or network is not a refusal.
    bool connectionRefused() const;

    // The body decoded by the charset of the content type: UTF-8 and ASCII strictly; a JSON type
    // without a charset as UTF-8, or Latin-1 when the bytes are not UTF-8; anything else as
    // Latin-1. None when the bytes do not fit the named charset.
    std::optional<QString> text() const;
    // The decoded body read as JSON (JsonObject::fromJsonString); none when it cannot be decoded.
    // A body that does not begin with "{" or "[" gives an empty object without being logged, and
    // broken JSON is logged without its text (FailureLog::WithoutText): replies may echo the
    // request's path, which carries the session id or the credentials.
    std::optional<JsonObject> json() const;
};
