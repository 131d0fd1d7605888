/*
 * Builds the crash mail from the shared addressing of MailMessage, the LogHeader line, and the
 * error and stack texts.
 */
#include "crash_mail.h"

#include "runner/text/log_header.h"

#include <QStringList>

namespace {

QString paragraphs(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines.append(QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>"));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

MailMessage CrashMail::compose(const FeedbackData &data, const ZDBuildVersion &version, const QString &errorText,
                               const QString &stackText)
{
    const QString header = LogHeader::line(version);
    const QString crlf = QStringLiteral("\r\n");
    MailMessage message = MailMessage::addressed(data, version);
    message.textBody = MailMessage::withCrLf(header) + crlf + crlf + MailMessage::withCrLf(errorText) + crlf
                       + MailMessage::withCrLf(stackText) + crlf;
    // The empty paragraphs stand where the text body has its blank lines.
    message.htmlBody = QStringLiteral("<p>") + header.toHtmlEscaped() + QStringLiteral("</p><p></p>")
                       + paragraphs(errorText) + QStringLiteral("<p></p>") + paragraphs(stackText)
                       + QStringLiteral("<p></p>");
    return message;
}
