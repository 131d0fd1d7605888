#pragma once

#include "http_response.h"

#include <chrono>

// The back end's API level: GET restUrl/api/version; the body text is the level. The wait is
// bounded so that a silent back end cannot hold up the start of the program.
class ApiVersionService {
public:
    static constexpr std::chrono::milliseconds defaultMaxWait{5000};

    static HttpResponse getApiVersion(std::chrono::milliseconds maxWait = defaultMaxWait);
};
