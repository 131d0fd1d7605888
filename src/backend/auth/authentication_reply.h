#pragma once

#include "backend/gateway/http_response.h"

#include <QString>

#include <optional>

// What the answers of the login and password-reset requests mean. The body decides (the HTTP
// status is not read): a JSON object whose "status" is the text "ok" is a success, everything
// else (a transport failure, an undecodable body, no object, no or another status) a refusal.
class AuthenticationReply {
public:
    struct Login {
        QString sessionId;
        QString customerId;
        QString customerName;
        QString userId;
    };

    // The four texts of a successful login's "result" object; a missing key (or null) reads as "".
    // None for a refusal, a "result" that is not an object, or a value under one of the four keys
    // that is not a text.
    static std::optional<Login> login(const HttpResponse &response);
    // Whether a password-reset request was accepted.
    static bool resetAccepted(const HttpResponse &response);
};
