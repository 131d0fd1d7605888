#pragma once

#include <QString>

struct HttpResponse;

// Why a back-end request failed, for the log line of the row it belongs to. The back end's own
// error answer (its reply whose "status" is not "ok", sent with an HTTP status under 400) is
// told apart from every other cause, so that a row is called "not found" only when the back end
// said so, and a save is called failed only when the back end refused it.
class RequestFailure {
public:
    enum class Kind {
        ErrorAnswer,        // the back end's error reply: it looked, and refused or found nothing
        ConnectionRefused,  // nothing listens at the back end's address
        Unreachable,        // unknown host, unreachable host or network
        SecureConnection,   // the TLS handshake or the peer's certificate failed
        ConnectionLost,     // the connection broke before the whole answer came
        TransferFailed,     // the HTTP library failed while the request was under way
        TimedOut,           // no whole answer within the request's time limit
        HttpError,          // an HTTP error status (httpStatus) without the back end's error reply
        UnreadableReply,    // not the gateway's JSON form (an HTML page, garbage, a wrong charset)
        ReplyTooLarge,
        CutByAbort,         // cut off by Abort while under way: it may have been carried out
        NotSentByAbort,     // never sent: Abort had cut an earlier request
        NotSent,            // never sent: no address or session to send it with, or libcurl could not take it on
    };

    explicit RequestFailure(Kind kind, long httpStatus = 0) : m_kind(kind), m_httpStatus(httpStatus) {}

    // The cause of a failed transfer, or of a reply whose body could not be decoded (counted by
    // its HTTP status: an error status, else an unreadable reply).
    static RequestFailure ofTransfer(const HttpResponse &response);

    Kind kind() const { return m_kind; }
    long httpStatus() const { return m_httpStatus; }

    bool isErrorAnswer() const { return m_kind == Kind::ErrorAnswer; }
    bool isAbort() const { return m_kind == Kind::CutByAbort || m_kind == Kind::NotSentByAbort; }
    // Whether the request can have reached the back end (and a save been carried out): false only
    // when the connection never stood or the request was never sent.
    bool mayHaveArrived() const;

    // The cause in a few words, in the log's English: "connection refused", "server error 500".
    QString describe() const;

private:
    Kind m_kind = Kind::ErrorAnswer;
    long m_httpStatus = 0;
};
