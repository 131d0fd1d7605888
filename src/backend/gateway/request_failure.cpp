/*
 * Classifies a failed back-end request and answers whether it may have reached the back end.
 * ofTransfer goes first by the transport's failure class, and only for a Transport failure by
 * libcurl's result code. mayHaveArrived lists the kinds whose connection never stood or that were
 * never sent, and counts every other kind as possibly delivered. describe gives the short log text
 * of each kind.
 */
#include "request_failure.h"

#include "http_response.h"

#include <curl/curl.h>

RequestFailure RequestFailure::ofTransfer(const HttpResponse &response)
{
    using F = HttpResponse::Failure;
    switch (response.failure) {
    case F::None:
        // Reached only for a reply that came but could not be decoded: status 502 gives HttpError
        // 502, status 200 gives UnreadableReply.
        return RequestFailure(response.status >= 400 ? Kind::HttpError : Kind::UnreadableReply, response.status);
    case F::Aborted:
        return RequestFailure(Kind::CutByAbort);
    case F::AbortedUnsent:
        return RequestFailure(Kind::NotSentByAbort);
    case F::TooLarge:
        return RequestFailure(Kind::ReplyTooLarge);
    case F::NotSent:
    case F::NotConfigured:
        return RequestFailure(Kind::NotSent);
    case F::TransferFailed:
        return RequestFailure(Kind::TransferFailed);
    case F::Transport:
        break;
    }
    switch (response.curlCode) {
    case CURLE_COULDNT_CONNECT:
        // The same libcurl code covers a refusal and an unreachable host; only the errno
        // ECONNREFUSED makes it ConnectionRefused.
        return RequestFailure(response.connectionRefused() ? Kind::ConnectionRefused : Kind::Unreachable);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return RequestFailure(Kind::Unreachable);
    case CURLE_OPERATION_TIMEDOUT:
        // A time-out may come after the request was written, so mayHaveArrived counts it as
        // possibly delivered.
        return RequestFailure(Kind::TimedOut);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return RequestFailure(Kind::SecureConnection);
    case CURLE_FAILED_INIT:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Failed before a connection was tried, as a rule; but libcurl also answers a reply that
        // is no HTTP with "unsupported protocol", after the request went out.
        return RequestFailure(response.requestBytes > 0 ? Kind::TransferFailed : Kind::NotSent);
    case CURLE_OUT_OF_MEMORY:
        // libcurl allocates while it sends and receives, so this can come after the request left.
        return RequestFailure(Kind::TransferFailed);
    default:
        // A broken connection (nothing received, a receive or send error, a short body) and
        // whatever else ends a transfer that had begun.
        return RequestFailure(Kind::ConnectionLost);
    }
}

bool RequestFailure::mayHaveArrived() const
{
    // The default is true, so any kind not listed here is treated as possibly having reached the
    // back end.
    switch (m_kind) {
    case Kind::ConnectionRefused:
    case Kind::Unreachable:
    case Kind::SecureConnection:
    case Kind::NotSentByAbort:
    case Kind::NotSent:
        return false;
    default:
        return true;
    }
}

QString RequestFailure::describe() const
{
    switch (m_kind) {
    case Kind::ErrorAnswer:
        return QStringLiteral("error answer from the back end");
    case Kind::ConnectionRefused:
        return QStringLiteral("connection refused");
    case Kind::Unreachable:
        return QStringLiteral("back end not reachable");
    case Kind::SecureConnection:
        return QStringLiteral("secure connection failed");
    case Kind::ConnectionLost:
        return QStringLiteral("connection lost");
    case Kind::TransferFailed:
        return QStringLiteral("transfer failed");
    case Kind::TimedOut:
        return QStringLiteral("no answer in time");
    case Kind::HttpError:
        // A status of 503 reads "server error 503", and 404 reads "HTTP error 404".
        return (m_httpStatus >= 500 ? QStringLiteral("server error ") : QStringLiteral("HTTP error "))
               + QString::number(m_httpStatus);
    case Kind::UnreadableReply:
        return QStringLiteral("unreadable reply");
    case Kind::ReplyTooLarge:
        return QStringLiteral("reply too large");
    case Kind::CutByAbort:
        return QStringLiteral("cut off by Abort");
    case Kind::NotSentByAbort:
        return QStringLiteral("not sent because of Abort");
    case Kind::NotSent:
        return QStringLiteral("not sent");
    }
    // Reached only for a value outside the enumerators.
    return QStringLiteral("failed");
}
