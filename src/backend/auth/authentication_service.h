#pragma once

#include "backend/gateway/http_request.h"
#include "backend/gateway/http_response.h"

#include <QString>

#include <optional>

// Login and password reset, plain requests beside the REST gateway. The address is built from
// the IConfiguration registered in the calling thread's service locator at the call. A request
// never throws; the caller reads the reply. The address holds the credentials, so it is never
// logged, and failures name only their kind.
class AuthenticationService {
public:
    // GET restUrl/authentication/login/<user name>/<password>, each segment encoded by
    // KorvelEncoding::pathSegment.
    static HttpResponse doLogin(const QString &userName, const QString &password);
    // POST, no body: restUrl/authentication/reset/<user name>/<e-mail address>/<locale as it is>.
    static HttpResponse doResetPassword(const QString &userName, const QString &email, const QString &locale);

    // The same requests, built on the calling thread, to be sent from another one with
    // HttpTransport::perform (the user interface does so). None without a configuration.
    static std::optional<HttpRequest> loginRequest(const QString &userName, const QString &password);
    static std::optional<HttpRequest> resetPasswordRequest(const QString &userName, const QString &email,
                                                           const QString &locale);
};
