#pragma once

#include "feedback_data.h"
#include "mail_message.h"

#include "foundation/versions/zd_build_version.h"

#include <QByteArray>
#include <QString>

// The mail that the feedback button sends with what the feedback overlay gives it: the user's text
// and the screenshot (a PNG).
class FeedbackMail {
public:
    // Text body: header line, two line ends, the text, one line end (CR LF each).
    // HTML body: the same, escaped, in paragraphs, with the screenshot shown from its content id.
    // Attachment: the PNG as "screenshot.png" with the content id "<screenshot@1.0>".
    static MailMessage compose(const FeedbackData &data, const ZDBuildVersion &version, const QString &text,
                               const QByteArray &screenshotPng);

    // The snack bar after a successful send (15 s); after a failed one the error's text is shown.
    static QString thankYou() { return QStringLiteral("Thank you for your feedback!"); }
    static constexpr int snackBarSeconds = 15;
};
