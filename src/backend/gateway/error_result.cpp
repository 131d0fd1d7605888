/*
 * Builds ErrorResult values. The one-argument form picks the failure kind from whether a reply
 * exists: an error answer with one, NotSent without.
 */
#include "error_result.h"

ErrorResult ErrorResult::fromJson(const std::optional<JsonObject> &reply)
{
    return fromJson(reply, RequestFailure(reply ? RequestFailure::Kind::ErrorAnswer : RequestFailure::Kind::NotSent));
}

ErrorResult ErrorResult::fromJson(const std::optional<JsonObject> &reply, RequestFailure failure)
{
    ErrorResult error;
    if (reply) {
        for (const auto &[key, value] : reply->entries())
            error.json.set(key, value);
    }
    error.failure = failure;
    return error;
}
