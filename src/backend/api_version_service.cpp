/*
 * Asks the back end for its API level with a bounded wait, through the REST address of the
 * IConfiguration in the service locator.
 */
#include "api_version_service.h"

#include "http_transport.h"
#include "i_configuration.h"

#include "foundation/service_locator.h"

#include <QUrl>

HttpResponse ApiVersionService::getApiVersion(std::chrono::milliseconds maxWait)
{
    auto configuration = ServiceLocator::instance().maybeGet<IConfiguration>();
    // Without a configuration no request is made; the response carries the NotConfigured failure
    // instead.
    if (!configuration) {
        HttpResponse response;
        response.failure = HttpResponse::Failure::NotConfigured;
        response.errorText = QStringLiteral("No back-end configuration");
        return response;
    }
    HttpRequest request;
    // restUrl R becomes R/api/version.
    request.url = QUrl(configuration->restUrl()).toEncoded() + "/api/version";
    request.maxWait = maxWait;
    request.idempotent = true;
    return HttpTransport::perform(request);
}
