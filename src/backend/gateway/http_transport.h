#pragma once

#include "http_request.h"
#include "http_response.h"

#include <cstddef>

// Sends HTTP requests with libcurl. Each thread keeps one connection handle, so that the
// idempotent requests of a thread reuse their connection; every other request is sent at most
// once, over a connection of its own (HttpRequest::idempotent). Threads share nothing. perform() never throws: a
// transport failure, an abort or an oversized reply is a failed HttpResponse. TLS peers are
// always verified. A RequestAbortFlag registered in the calling thread's service locator ends
// a request in flight within a few tens of milliseconds of its abort() or of the deadline that
// its abortAfter() sets; a request cut by that deadline trips the flag.
class HttpTransport {
public:
    static constexpr std::size_t maxReplyBytes = 16 * 1024 * 1024;

    static HttpResponse perform(const HttpRequest &request);
};
