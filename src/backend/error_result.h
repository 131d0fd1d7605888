#pragma once

#include "result.h"

#include <optional>

// A failed back-end request: its json holds the top-level entries of the failed reply (nested
// values shared, not copied), or nothing when there was no readable reply.
class ErrorResult : public Result {
public:
    static ErrorResult fromJson(const std::optional<JsonObject> &reply = std::nullopt);
};
