/*
 * Sends a persister operation to the back end and turns the answer into a filled Result or an
 * ErrorResult. restRequest reads the calling thread's configuration and session from its service
 * locator and posts a form body holding the operation's address and its Base64 JSON parameters.
 * busRequest hands the parameters to the message bus and finishes in its callback. Both paths end
 * in completeFromReply, which merges the reply's result object into the result's json.
 */
#include "korvel.h"

#include "backend/bus/vertx_event_bus.h"
#include "backend/config/i_configuration.h"
#include "backend/users/zd_api_user_model.h"
#include "http_transport.h"
#include "korvel_encoding.h"

#include "foundation/logging/logger.h"
#include "foundation/platform/service_locator.h"

#include <QUrl>

#include <algorithm>
#include <iterator>

namespace {

Logger &log() { return Logger::get(QStringLiteral("Korvel")); }

// The gateway address in its encoded form, none when it is not valid. A thread sends most of its
// requests to one address, so the last one is kept.
std::optional<QByteArray> encodedUrl(const QString &text)
{
    // Kept per thread, so no lock is needed; the isNull test makes the first call in each thread
    // parse the text instead of trusting the empty cache.
    thread_local QString lastText;
    thread_local std::optional<QByteArray> lastEncoded;
    if (lastText.isNull() || text != lastText) {
        const QUrl url(text);
        // An invalid address is cached as none too, so later calls with the same text return none
        // without parsing it again.
        lastEncoded = url.isValid() ? std::optional<QByteArray>(url.toEncoded()) : std::nullopt;
        lastText = text;
    }
    return lastEncoded;
}

// The gateway operations that only read. Every other address (the save, and any added later)
// changes records and is sent at most once.
bool onlyReads(const QString &address)
{
    // Matched exactly and case-sensitively against the whole address; HttpTransport sends anything
    // not listed on a fresh connection that it does not keep.
    static const QString reads[] = {
        QStringLiteral("zd.customer.persister.get.customer.by.name"),
        QStringLiteral("zd.file.persister.get.files.by.name"),
        QStringLiteral("zd.file.persister.get.physical.path.fragment.by.id"),
        QStringLiteral("zd.file.persister.get.file.by.id"),
    };
    return std::find(std::begin(reads), std::end(reads), address) != std::end(reads);
}

}  // namespace

std::shared_ptr<Korvel> Korvel::instance()
{
    // A function-local static is built once, even under concurrent first calls, and is shared by
    // every caller; the private constructor rules out std::make_shared, hence new.
    static std::shared_ptr<Korvel> korvel(new Korvel());
    return korvel;
}

std::optional<ErrorResult> Korvel::completeFromReply(const JsonObject &reply, Result &result)
{
    // The checks run in order, and "ok" still needs an object under "result":
    // {"status":"ok","result":{"id":3}} adds id to result.json and gives none, while
    // {"status":"error"} gives ErrorAnswer.
    const JsonValue status = reply[QStringLiteral("status")];
    // A status text other than "ok" is the back end's own error answer; a reply without one is not
    // in the gateway's form at all.
    if (!status.isString())
        return ErrorResult::fromJson(reply, RequestFailure(RequestFailure::Kind::UnreadableReply));
    if (status.asString() != QStringLiteral("ok"))
        return ErrorResult::fromJson(reply, RequestFailure(RequestFailure::Kind::ErrorAnswer));
    const JsonValue replyResult = reply[QStringLiteral("result")];
    if (!replyResult.isObject())  // "ok" without a readable result
        return ErrorResult::fromJson(reply, RequestFailure(RequestFailure::Kind::UnreadableReply));
    result.json.addAll(replyResult.asObject());
    return std::nullopt;
}

std::optional<ErrorResult> Korvel::restRequest(const QString &address, const Parameters &parameters, Result &result)
{
    // An exception before perform means nothing left (NotSent); one after it means the request may
    // have arrived (UnreadableReply).
    bool sent = false;
    try {
        const auto &locator = ServiceLocator::instance();
        auto configuration = locator.maybeGet<IConfiguration>();
        auto user = locator.maybeGet<ZDApiUserModel>();
        if (!configuration || !user) {
            log().severe(QStringLiteral("request to %1 not sent: no %2 registered in this thread")
                             .arg(address, configuration ? QStringLiteral("ZDApiUserModel") : QStringLiteral("IConfiguration")));
            return ErrorResult::fromJson();
        }

        // The session id is the last path segment; the operation's address goes in the body, not
        // the URL.
        const std::optional<QByteArray> url =
            encodedUrl(configuration->restUrl() + QStringLiteral("/rest/") + user->sessionId());
        if (!url) {
            log().severe(QStringLiteral("request to %1 not sent: the REST address is not valid").arg(address));
            return ErrorResult::fromJson();
        }
        HttpRequest request;
        request.method = HttpRequest::Method::Post;
        request.url = *url;
        request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
        request.idempotent = onlyReads(address);
        // Both fields are form-encoded, so the Base64 text's "+", "/" and "=" and the prefix's
        // colon become %2B, %2F, %3D and %3A; the data field starts "base64%3A".
        request.body = "address=" + KorvelEncoding::formComponent(address.toUtf8()) + "&data="
                       + KorvelEncoding::formComponent("base64:" + parameters.json.toString().toUtf8().toBase64());

        sent = true;
        const HttpResponse response = HttpTransport::perform(request);
        if (!response.isOk()) {
            log().warning(QStringLiteral("%1 failed: %2").arg(address, response.errorText));
            return ErrorResult::fromJson(std::nullopt, RequestFailure::ofTransfer(response));
        }
        const auto json = response.json();
        // ofTransfer counts a response without a transport failure by its status: 400 or over
        // gives HttpError, anything lower gives UnreadableReply.
        if (!json) {
            log().warning(QStringLiteral("%1: the reply does not fit its charset").arg(address));
            return ErrorResult::fromJson(std::nullopt, RequestFailure::ofTransfer(response));
        }
        // Only the body decides between success and failure; the HTTP status names the cause of
        // a failure that came with an error status (an HTML page of status 500, say).
        const RequestFailure httpError(RequestFailure::Kind::HttpError, response.status);
        const JsonObject &reply = *json;
        // A reply that is not a map has no status to read; an array is still handed back under
        // "objects", and the cause is HttpError for a status of 400 or more, else UnreadableReply.
        if (!reply.isMap()) {
            const JsonValue data = reply.decoded();
            const RequestFailure failure =
                response.status >= 400 ? httpError : RequestFailure(RequestFailure::Kind::UnreadableReply);
            if (data.isArray())
                return ErrorResult::fromJson(JsonObject::fromMap({{QStringLiteral("objects"), data}}), failure);
            return ErrorResult::fromJson(std::nullopt, failure);
        }
        std::optional<ErrorResult> error = completeFromReply(reply, result);
        // A status of 404 with an "error" body gives HttpError 404, while 200 with "error" stays
        // ErrorAnswer, so ErrorAnswer always means a refusal sent under 400.
        if (error && response.status >= 400)
            error->failure = httpError;
        return error;
    } catch (const std::exception &e) {
        log().severe(QStringLiteral("%1 failed: %2").arg(address, QString::fromUtf8(e.what())));
        return ErrorResult::fromJson(std::nullopt, RequestFailure(sent ? RequestFailure::Kind::UnreadableReply
                                                                        : RequestFailure::Kind::NotSent));
    }
}

void Korvel::busRequest(const QString &address, const Parameters &parameters, Result &result,
                        const std::function<void(const std::optional<ErrorResult> &)> &done)
{
    auto bus = ServiceLocator::instance().maybeGet<VertxEventBus>();
    if (!bus) {
        done(ErrorResult::fromJson());
        return;
    }
    const JsonObject params = parameters.json;
    // The callback may run after this method returns, so it owns copies of the parameters, the
    // result and done.
    Result target = result;  // shares the result's json with the caller's object
    bus->sendOrPub(address, params, [address, params, target, done](const std::optional<JsonObject> &reply) mutable {
        if (!reply) {
            log().severe(QStringLiteral("error: ") + address + QStringLiteral(" resulted in a NULL response"));
            log().severe(QStringLiteral("param: ") + params.toString());
            // A missing reply counts as ConnectionLost, which mayHaveArrived treats as possibly
            // delivered.
            done(ErrorResult::fromJson(std::nullopt, RequestFailure(RequestFailure::Kind::ConnectionLost)));
            return;
        }
        done(completeFromReply(*reply, target));
    });
}
