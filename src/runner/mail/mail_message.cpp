/*
 * Fills the address fields shared by the feedback and crash mails, and normalises the line ends of
 * their text bodies.
 */
#include "mail_message.h"

#include "runner/text/log_header.h"

QStringList MailMessage::recipients() const
{
    QStringList all;
    if (!to.isEmpty())
        all.append(to);
    all += cc;
    return all;
}

MailMessage MailMessage::addressed(const FeedbackData &data, const ZDBuildVersion &version)
{
    // Stands in the subject for a build name or version number that LogHeader cannot give.
    const QString missing = QStringLiteral("--");
    MailMessage message;
    message.fromAddress = data.sender;
    message.fromName = version.buildName;
    message.to = data.recipient;
    message.cc = data.cc;
    message.subject = QStringLiteral("[FEEDBACK] ") + LogHeader::buildName(version).value_or(missing) + QLatin1Char(' ')
                      + LogHeader::versionNumber(version.version).value_or(missing);
    return message;
}

QString MailMessage::withCrLf(const QString &text)
{
    // Collapses CR LF and lone CR to LF first, so no line end is doubled: "a\r\nb\rc" becomes
    // "a\r\nb\r\nc".
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
