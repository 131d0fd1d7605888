/*
 * Copies the reply's top-level entries into a new ErrorResult; no reply leaves json empty.
 */
#include "error_result.h"

ErrorResult ErrorResult::fromJson(const std::optional<JsonObject> &reply)
{
    ErrorResult error;
    if (reply) {
        for (const auto &[key, value] : reply->entries())
            error.json.set(key, value);
    }
    return error;
}
