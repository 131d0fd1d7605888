#pragma once

#include "feedback_data.h"

#include "foundation/versions/zd_build_version.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct MailAttachment {
    QByteArray data;
    QString contentType;  // "image/png"
    QString fileName;     // "screenshot.png"
    QString contentId;    // without angle brackets: "screenshot@1.0"
};

// One mail with a text and an HTML body (alternatives of each other) and at most one attachment.
struct MailMessage {
    QString fromAddress;
    QString fromName;
    QString to;
    QStringList cc;
    QString subject;
    QString textBody;
    QString htmlBody;
    std::optional<MailAttachment> attachment;

    // To and Cc, in this order: the envelope's recipients.
    QStringList recipients() const;

    // The fields both of the shell's mails share: From (the build name as display name), To, Cc
    // and the subject "[FEEDBACK] " build name, " ", version number.
    static MailMessage addressed(const FeedbackData &data, const ZDBuildVersion &version);
    // Every line end as CR LF, as the text bodies are written.
    static QString withCrLf(const QString &text);
};
