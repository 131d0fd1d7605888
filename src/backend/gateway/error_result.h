#pragma once

#include "request_failure.h"
#include "result.h"

#include <optional>

// A failed back-end request: its json holds the top-level entries of the failed reply (nested
// values shared, not copied), or nothing when there was no readable reply; failure says why it
// failed, so that a caller can tell the back end's own error answer from a lost connection.
class ErrorResult : public Result {
public:
    // The back end's error answer when a reply is given, else a request that was not sent.
    static ErrorResult fromJson(const std::optional<JsonObject> &reply = std::nullopt);
    static ErrorResult fromJson(const std::optional<JsonObject> &reply, RequestFailure failure);

    RequestFailure failure{RequestFailure::Kind::NotSent};
};
