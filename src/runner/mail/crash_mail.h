#pragma once

#include "feedback_data.h"
#include "mail_message.h"

#include "foundation/versions/zd_build_version.h"

#include <QString>

// The mail that the crash hook sends for a failure that nothing else caught: one that the event
// loop caught, or one that ended in std::terminate.
class CrashMail {
public:
    // Text body: header line, two line ends, the error's text, a line end, the stack's text, a line
    // end (CR LF each). HTML body: the header, then every line of the error and of the stack as an
    // escaped paragraph. No attachment.
    static MailMessage compose(const FeedbackData &data, const ZDBuildVersion &version, const QString &errorText,
                               const QString &stackText);
};
