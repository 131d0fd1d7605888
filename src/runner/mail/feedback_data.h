#pragma once

#include <QString>
#include <QStringList>

// The addresses of the feedback and crash mails: one constant value that the shell provides to the
// whole window.
struct FeedbackData {
    QString sender;
    QString recipient;
    QStringList cc;

    // From the build settings ZD_MAIL_SENDER, ZD_MAIL_RECIPIENTS and ZD_MAIL_CC (lists separated
    // by commas). The first recipient is the mail's To; further recipients are copied (Cc) ahead
    // of ZD_MAIL_CC.
    static FeedbackData fromBuildSettings();
    static FeedbackData fromSettings(const QString &sender, const QString &recipients, const QString &cc);

    friend bool operator==(const FeedbackData &, const FeedbackData &) = default;
};
