/*
 * Composes the feedback mail from the shared addressing of MailMessage, the LogHeader line, the
 * user's text and the screenshot, which is attached and shown inline.
 */
#include "feedback_mail.h"

#include "runner/text/log_header.h"

MailMessage FeedbackMail::compose(const FeedbackData &data, const ZDBuildVersion &version, const QString &text,
                                  const QByteArray &screenshotPng)
{
    const QString header = LogHeader::line(version);
    const QString crlf = QStringLiteral("\r\n");
    MailMessage message = MailMessage::addressed(data, version);
    message.textBody = MailMessage::withCrLf(header) + crlf + crlf + MailMessage::withCrLf(text) + crlf;
    // The user's text is escaped: it must not become markup in the firm's mail reader.
    message.htmlBody = QStringLiteral("<p>") + header.toHtmlEscaped() + QStringLiteral("</p><p></p><p>")
                       + text.toHtmlEscaped() + QStringLiteral("</p><p></p><p>")
                       + QStringLiteral("<img src=\"cid:screenshot@1.0\" alt=\"screenshot\"/>") + QStringLiteral("</p>");
    // The content id matches the cid in the img tag. The sender writes it in angle brackets as the
    // part's Content-ID, which is how the HTML body finds the picture.
    message.attachment = MailAttachment{screenshotPng, QStringLiteral("image/png"), QStringLiteral("screenshot.png"),
                                        QStringLiteral("screenshot@1.0")};
    return message;
}
