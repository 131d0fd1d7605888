/*
 * Reads login and password-reset answers from the response body alone. okBody is the shared gate:
 * it needs a transport success, a JSON map, and "status" equal to the text "ok". login then takes
 * its four texts from "result" through text(), which turns absent or null into "" and any non-text
 * into none.
 */
#include "authentication_reply.h"

#include "foundation/json/json_object.h"
#include "foundation/json/json_value.h"

namespace {

std::optional<JsonObject> okBody(const HttpResponse &response)
{
    // A transport failure is a refusal before the body is looked at.
    if (!response.isOk())
        return std::nullopt;
    std::optional<JsonObject> body = response.json();
    // A decodable body that is an array or a scalar is also a refusal.
    if (!body || !body->isMap())
        return std::nullopt;
    const JsonValue status = body->value(QStringLiteral("status"));
    // A non-text status, such as the number 1, refuses just as "error" does.
    if (!status.isString() || status.asString() != QLatin1String("ok"))
        return std::nullopt;
    return body;
}

// The text under the key ("" when absent or null); none for any other kind of value. Read
// without JsonObject::getString, whose type error would carry the value into a log.
std::optional<QString> text(const JsonObject &object, const QString &key)
{
    const JsonValue value = object.value(key);
    if (value.isNull())
        return QString();
    if (!value.isString())
        return std::nullopt;
    return value.asString();
}

}  // namespace

std::optional<AuthenticationReply::Login> AuthenticationReply::login(const HttpResponse &response)
{
    const std::optional<JsonObject> body = okBody(response);
    if (!body)
        return std::nullopt;
    const JsonValue result = body->value(QStringLiteral("result"));
    if (!result.isObject())
        return std::nullopt;
    const JsonObject fields = result.asObject();
    if (!fields.isMap())
        return std::nullopt;
    auto sessionId = text(fields, QStringLiteral("sessionId"));
    auto customerId = text(fields, QStringLiteral("customer"));
    auto customerName = text(fields, QStringLiteral("customerName"));
    auto userId = text(fields, QStringLiteral("user"));
    // One bad key refuses the whole login, so no partial Login is ever returned.
    if (!sessionId || !customerId || !customerName || !userId)
        return std::nullopt;
    return Login{*sessionId, *customerId, *customerName, *userId};
}

// The reset has no result to read, so passing the gate is acceptance.
bool AuthenticationReply::resetAccepted(const HttpResponse &response) { return okBody(response).has_value(); }
