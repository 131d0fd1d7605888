/*
 * Decodes an HTTP response body to text and then to JSON, and classifies transport failures. text
 * reads the charset parameter of the content type and decodes strictly for UTF-8 and ASCII, giving
 * none on a bad byte. json builds on text and turns away bodies that do not start like JSON before
 * the JSON reader sees them.
 */
#include "http_response.h"

#include "foundation/json/json_object.h"
#include "foundation/logging/logger.h"

#include <QStringDecoder>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>

namespace {

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> strictAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            return std::nullopt;
    return QString::fromLatin1(bytes);
}

}  // namespace

HttpResponse HttpResponse::notConfigured()
{
    HttpResponse response;
    response.failure = Failure::NotConfigured;
    response.errorText = QStringLiteral("No back-end configuration");
    return response;
}

bool HttpResponse::connectionRefused() const
{
    // Only a transport failure where libcurl could not connect and the system reported
    // ECONNREFUSED counts. A timeout or an unknown host has other codes and does not.
    return failure == Failure::Transport && curlCode == CURLE_COULDNT_CONNECT && osErrno == ECONNREFUSED;
}

std::optional<QString> HttpResponse::text() const
{
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mediaType = parts.value(0).trimmed().toLower();
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype eq = parameter.indexOf('=');
        if (eq < 0 || parameter.left(eq).trimmed().toLower() != "charset")
            continue;
        // Example: 'text/html; Charset="UTF-8"' gives the charset utf-8, lower-cased with its
        // quotes removed. A later charset parameter replaces an earlier one.
        charset = parameter.mid(eq + 1).trimmed().toLower();
        if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
            charset = charset.mid(1, charset.size() - 2);
    }

    if (charset == "utf-8" || charset == "utf8")
        return strictUtf8(body);
    if (charset == "us-ascii" || charset == "ascii")
        return strictAscii(body);
    const bool json = mediaType == "application/json" || mediaType.endsWith("+json");
    if (json && charset.isEmpty()) {
        // JSON is UTF-8 unless told otherwise; Latin-1 only for bytes that are not UTF-8.
        if (auto text = strictUtf8(body))
            return text;
    }
    // Any other charset, or none on a non-JSON type, is read as Latin-1, which cannot fail, so
    // only the strict branches give none.
    return QString::fromLatin1(body);
}

std::optional<JsonObject> HttpResponse::json() const
{
    auto decoded = text();
    if (!decoded)
        return std::nullopt;
    // A body that is no JSON object or list (an error page, a plain message) is not handed to the
    // JSON reader, which would log it whole: such pages often echo the request's path, and ours
    // carry the session id or the credentials.
    const auto first = std::find_if(decoded->cbegin(), decoded->cend(), [](QChar c) {
        return c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    });
    // Example: a body "  <html>" gives an empty JsonObject and a warning with its size and type.
    // An all-blank body gives the empty object with no warning.
    if (first == decoded->cend() || (*first != QLatin1Char('{') && *first != QLatin1Char('['))) {
        if (first != decoded->cend())
            Logger::get(QStringLiteral("Korvel"))
                .warning(QStringLiteral("reply is not JSON (%1 bytes, content type \"%2\")")
                             .arg(body.size())
                             .arg(QString::fromLatin1(contentType)));
        return JsonObject();
    }
    return JsonObject::fromJsonString(*decoded, JsonObject::FailureLog::WithoutText);
}
