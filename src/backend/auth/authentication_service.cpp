/*
 * Builds the login and password-reset requests from the calling thread's IConfiguration and sends
 * them. The address helper returns none without a configuration, and each request builder passes
 * that on. doLogin and doResetPassword build and send on one thread. A missing request becomes the
 * notConfigured failure.
 */
#include "authentication_service.h"

#include "backend/config/i_configuration.h"
#include "backend/gateway/http_transport.h"
#include "backend/gateway/korvel_encoding.h"

#include "foundation/platform/service_locator.h"

#include <QUrl>

namespace {

// Joins restUrl and the path with one "/": restUrl R and path "authentication/login/u/p" give
// R/authentication/login/u/p.
std::optional<QByteArray> address(const QByteArray &path)
{
    auto configuration = ServiceLocator::instance().maybeGet<IConfiguration>();
    if (!configuration)
        return std::nullopt;
    return QUrl(configuration->restUrl()).toEncoded() + "/" + path;
}

}  // namespace

std::optional<HttpRequest> AuthenticationService::loginRequest(const QString &userName, const QString &password)
{
    // User name and password are each encoded as one segment, so a "/" inside them cannot add a
    // segment.
    auto url = address("authentication/login/" + KorvelEncoding::pathSegment(userName) + "/"
                       + KorvelEncoding::pathSegment(password));
    if (!url)
        return std::nullopt;
    HttpRequest request;
    request.url = *url;
    return request;
}

std::optional<HttpRequest> AuthenticationService::resetPasswordRequest(const QString &userName, const QString &email,
                                                                       const QString &locale)
{
    // The locale is appended as plain UTF-8, not run through pathSegment.
    auto url = address("authentication/reset/" + KorvelEncoding::pathSegment(userName) + "/"
                       + KorvelEncoding::pathSegment(email) + "/" + locale.toUtf8());
    if (!url)
        return std::nullopt;
    HttpRequest request;
    // The login leaves the request's default method; only the reset sets Post.
    request.method = HttpRequest::Method::Post;
    request.url = *url;
    return request;
}

HttpResponse AuthenticationService::doLogin(const QString &userName, const QString &password)
{
    auto request = loginRequest(userName, password);
    // No configuration means no network call; the caller still gets a failed response to read.
    return request ? HttpTransport::perform(*request) : HttpResponse::notConfigured();
}

HttpResponse AuthenticationService::doResetPassword(const QString &userName, const QString &email,
                                                    const QString &locale)
{
    auto request = resetPasswordRequest(userName, email, locale);
    return request ? HttpTransport::perform(*request) : HttpResponse::notConfigured();
}
