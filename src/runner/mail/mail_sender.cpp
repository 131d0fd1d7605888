/*
 * Sends a MailMessage over SMTP with libcurl. send builds the envelope addresses, the header lines
 * and a MIME tree, then performs the transfer on the calling thread. The tree is a
 * multipart/alternative part holding the text and HTML bodies, plus an optional attachment. TLS is
 * required, with the peer certificate and host name checked. sendAsync runs send on Qt's thread
 * pool.
 */
#include "mail_sender.h"

#include <QDateTime>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// A header value on one line: the values come from build settings, but a line break would start
// a header of its own.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool isPlainAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 2047 for texts outside printable ASCII.
QByteArray headerText(const QString &text)
{
    const QString line = oneLine(text);
    if (isPlainAscii(line))
        return line.toUtf8();
    // The whole line becomes one base64 encoded word in UTF-8.
    return "=?UTF-8?B?" + line.toUtf8().toBase64() + "?=";
}

QByteArray mailbox(const QString &name, const QString &address)
{
    // A plain ASCII name is quoted with backslash escapes: A "B" with a@x gives "A \"B\"" <a@x>.
    // Any other name becomes an encoded word, which RFC 2047 does not allow inside quotes.
    const QByteArray angle = "<" + oneLine(address).toUtf8() + ">";
    if (name.isEmpty())
        return angle;
    const QString line = oneLine(name);
    if (!isPlainAscii(line))
        return headerText(line) + " " + angle;
    QString quoted = line;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return "\"" + quoted.toUtf8() + "\" " + angle;
}

struct SlistDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void append(Slist &list, const QByteArray &line)
{
    // curl_slist_append returns the head of the list, which is the same pointer once the list is
    // non-empty. Releasing before reset keeps unique_ptr from freeing the head it is being given
    // back. On null, the bad_alloc leaves the old list still owned.
    curl_slist *grown = curl_slist_append(list.get(), line.constData());
    if (!grown)
        throw std::bad_alloc();
    list.release();
    list.reset(grown);
}

void addTextPart(curl_mime *alternative, const QString &body, const char *type)
{
    const QByteArray bytes = body.toUtf8();
    curl_mimepart *part = curl_mime_addpart(alternative);
    curl_mime_data(part, bytes.constData(), size_t(bytes.size()));
    curl_mime_type(part, type);
    curl_mime_encoder(part, "base64");  // keeps every byte, CR LF included, and needs no 8BITMIME
}

}  // namespace

MailResult MailSender::send(const MailMessage &message, const MailSettings &settings)
{
    static std::once_flag once;
    // curl_global_init is not thread-safe and must run once before other libcurl use, while sends
    // may start on several pool threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    MailResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) {
        result.error = QStringLiteral("The mail client could not be set up");
        return result;
    }
    CURL *curl = easy.get();

    if (settings.host.isEmpty()) {
        result.error = QStringLiteral("No mail server is set");
        return result;
    }
    QByteArray url = "smtp://" + QUrl::toAce(settings.host) + ":" + QByteArray::number(settings.port);
    if (!settings.heloName.isEmpty())
        url += "/" + QUrl::toPercentEncoding(settings.heloName);
    // Envelope addresses are sent bare in angle brackets; display names appear only in the
    // headers.
    const QByteArray from = "<" + oneLine(message.fromAddress).toUtf8() + ">";

    Slist recipients;
    for (const QString &address : message.recipients())
        append(recipients, "<" + oneLine(address).toUtf8() + ">");

    Slist headers;
    append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8());
    append(headers, "From: " + mailbox(message.fromName, message.fromAddress));
    // The To header is written even when it is empty, but recipients() leaves an empty To out of
    // the envelope.
    append(headers, "To: " + mailbox({}, message.to));
    if (!message.cc.isEmpty()) {
        QByteArrayList cc;
        for (const QString &address : message.cc)
            cc.append(mailbox({}, address));
        append(headers, "Cc: " + cc.join(", "));
    }
    append(headers, "Subject: " + headerText(message.subject));

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(curl), &curl_mime_free);
    curl_mime *alternative = curl_mime_init(curl);
    addTextPart(alternative, message.textBody, "text/plain; charset=utf-8");
    addTextPart(alternative, message.htmlBody, "text/html; charset=utf-8");
    curl_mimepart *bodies = curl_mime_addpart(mime.get());
    curl_mime_subparts(bodies, alternative);  // now owned by the top-level mime
    curl_mime_type(bodies, "multipart/alternative");
    // With take-ownership 1, curl_mime_headers frees the list together with the part, so the Slist
    // must release it instead of freeing it.
    Slist inlineHeader;
    append(inlineHeader, "Content-Disposition: inline");
    curl_mime_headers(bodies, inlineHeader.release(), 1);

    if (message.attachment) {
        const MailAttachment &a = *message.attachment;
        curl_mimepart *part = curl_mime_addpart(mime.get());
        curl_mime_data(part, a.data.constData(), size_t(a.data.size()));
        curl_mime_type(part, a.contentType.toUtf8().constData());
        curl_mime_filename(part, a.fileName.toUtf8().constData());  // also makes it an attachment
        curl_mime_encoder(part, "base64");
        Slist partHeaders;
        // Angle brackets are added here because the header form needs them and contentId is stored
        // without them.
        append(partHeaders, "Content-ID: <" + oneLine(a.contentId).toUtf8() + ">");
        curl_mime_headers(part, partHeaders.release(), 1);
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    const long timeoutMs = long(settings.replyTimeout.count());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
    // The session must switch to TLS. A server that offers none fails with CURLE_USE_SSL_FAILED,
    // which is reported below as notSecureError().
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty caFile keeps libcurl's default certificate store.
    const QByteArray caFile = settings.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Seconds are rounded up, with a minimum of 1: 1500 ms gives 2 s and 0 ms gives 1 s.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, (timeoutMs + 999) / 1000));
    // A server that stops taking the body counts as not answering.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, (timeoutMs + 999) / 1000));
    // Timeouts must not use signals, as libcurl needs when it runs off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        result.ok = true;
        result.report = QStringLiteral("Message sent to %1 through %2:%3")
                            .arg(message.recipients().join(QStringLiteral(", ")), settings.host)
                            .arg(settings.port);
        return result;
    }
    if (code == CURLE_USE_SSL_FAILED) {
        result.error = notSecureError();
        return result;
    }
    // The generic text for the code comes first, then the buffer's more specific detail when
    // libcurl filled it.
    result.error = QString::fromUtf8(curl_easy_strerror(code));
    if (errorBuffer[0])
        result.error += QStringLiteral(": ") + QString::fromUtf8(errorBuffer);
    return result;
}

QFuture<MailResult> MailSender::sendAsync(MailMessage message, MailSettings settings)
{
    // Message and settings are moved into the task, so they live as long as it runs.
    return QtConcurrent::run([message = std::move(message), settings = std::move(settings)] {
        // A std::exception, such as the bad_alloc from append, becomes a failed result with its
        // text. Anything else still reaches the future.
        try {
            return send(message, settings);
        } catch (const std::exception &e) {
            return MailResult{false, {}, QString::fromUtf8(e.what())};
        }
    });
}
