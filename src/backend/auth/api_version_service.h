#pragma once

#include "backend/gateway/http_request.h"
#include "backend/gateway/http_response.h"

#include <chrono>
#include <optional>

// The back end's API level: GET restUrl/api/version; the body text is the level. The wait is
// bounded so that a silent back end cannot hold up the start of the program.
class ApiVersionService {
public:
    static constexpr std::chrono::milliseconds defaultMaxWait{5000};

    static HttpResponse getApiVersion(std::chrono::milliseconds maxWait = defaultMaxWait);

    // The same request, built on the calling thread from the IConfiguration registered there, to
    // be sent from another one with send(). None without a configuration.
    static std::optional<HttpRequest> request(std::chrono::milliseconds maxWait = defaultMaxWait);
    // Sends it; without a request, the failure HttpResponse::notConfigured().
    static HttpResponse send(const std::optional<HttpRequest> &request);
};
