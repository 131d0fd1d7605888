/*
 * Builds the API-level request from the calling thread's IConfiguration and sends it apart. This
 * lets the build run on one thread and the send on another. getApiVersion does both on the calling
 * thread.
 */
#include "api_version_service.h"

#include "backend/config/i_configuration.h"
#include "backend/gateway/http_transport.h"

#include "foundation/platform/service_locator.h"

#include <QUrl>

std::optional<HttpRequest> ApiVersionService::request(std::chrono::milliseconds maxWait)
{
    auto configuration = ServiceLocator::instance().maybeGet<IConfiguration>();
    if (!configuration)
        return std::nullopt;
    HttpRequest request;
    request.url = QUrl(configuration->restUrl()).toEncoded() + "/api/version";
    request.maxWait = maxWait;
    request.idempotent = true;
    return request;
}

HttpResponse ApiVersionService::send(const std::optional<HttpRequest> &request)
{
    // A missing request becomes the notConfigured failure without any network call.
    return request ? HttpTransport::perform(*request) : HttpResponse::notConfigured();
}

HttpResponse ApiVersionService::getApiVersion(std::chrono::milliseconds maxWait) { return send(request(maxWait)); }
