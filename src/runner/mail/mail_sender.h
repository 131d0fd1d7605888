#pragma once

#include "mail_message.h"
#include "mail_settings.h"

#include <QFuture>
#include <QString>

struct MailResult {
    bool ok = false;
    QString report;  // what was sent where, after success
    QString error;   // why it was not sent
};

// Sends a mail over SMTP with libcurl: STARTTLS required ("Aborting because connection is not
// secure" when the server does not offer it), the certificate verified, no login.
class MailSender {
public:
    // Blocks until the dialogue has ended: call it off the user-interface thread.
    static MailResult send(const MailMessage &message, const MailSettings &settings);
    // On a thread of the global pool; the future gives the result (it does not fail).
    static QFuture<MailResult> sendAsync(MailMessage message, MailSettings settings);

    static QString notSecureError() { return QStringLiteral("Aborting because connection is not secure"); }
};
