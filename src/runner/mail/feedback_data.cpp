/*
 * Turns comma-separated address settings into the sender, one To address and a Cc list.
 */
#include "feedback_data.h"

#include "zd_build_config.h"

namespace {

QStringList addressList(const QString &text)
{
    QStringList result;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            result.append(address);
    }
    return result;
}

}  // namespace

FeedbackData FeedbackData::fromBuildSettings()
{
    return fromSettings(QStringLiteral(ZD_MAIL_SENDER), QStringLiteral(ZD_MAIL_RECIPIENTS), QStringLiteral(ZD_MAIL_CC));
}

FeedbackData FeedbackData::fromSettings(const QString &sender, const QString &recipients, const QString &cc)
{
    // With recipients "a,b" and cc "c", To is a and Cc is b then c. With no recipients, To stays
    // empty.
    QStringList to = addressList(recipients);
    FeedbackData data;
    data.sender = sender.trimmed();
    if (!to.isEmpty())
        data.recipient = to.takeFirst();
    data.cc = to + addressList(cc);
    return data;
}
