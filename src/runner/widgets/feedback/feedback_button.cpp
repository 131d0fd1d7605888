/*
 * The footer's feedback button. A press reads the build record provided above the button, or the
 * default one, and calls ON_Feedback. ON_Feedback opens the overlay with a handler that composes
 * and sends the feedback mail. The outcome goes to the debug printer and to the snack bar host.
 */
#include "feedback_button.h"

#include "runner/widgets/context/simple_runner_environment.h"
#include "runner/widgets/notices/zd_snack_bar_host.h"
#include "zd_feedback_overlay.h"

#include "runner/mail/feedback_mail.h"
#include "runner/mail/mail_sender.h"
#include "runner/text/log_header.h"

#include "controls/buttons/zd_icon_button.h"
#include "controls/buttons/zd_tooltip.h"
#include "foundation/ordering/ui_continuation.h"
#include "foundation/widgets/read_context.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>

FeedbackButton::FeedbackButton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zdFeedbackButton"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new ZDIconButton(ZDIcons::bugReport, [this] {
        const auto provided = ZDProvider<ZDBuildVersion>::maybeOf(this);
        ON_Feedback(this, provided ? *provided : ZDBuildVersion::defaultVersion());
    });
    row->addWidget(m_button);
    new ZDTooltip([] { return tooltipText(); }, m_button);
}

QString FeedbackButton::logHeader(const ZDBuildVersion &version) { return LogHeader::line(version); }

void FeedbackButton::ON_Feedback(QWidget *context, const ZDBuildVersion &version)
{
    // Read and copied at press time, so the handler keeps working from its own copies after the
    // page changes.
    const FeedbackData data = *ReadContext::read<FeedbackData>(context);
    const MailSettings settings = SimpleRunnerEnvironment::of(context).mail;
    ZDFeedbackOverlay *overlay = ZDFeedbackOverlay::of(context);
    overlay->open([data, version, settings, overlay](const QString &text, const QByteArray &screenshot) {
        const MailMessage mail = FeedbackMail::compose(data, version, text, screenshot);
        // Noted now: the answer may come when the page has gone.
        QPointer<ZDSnackBarHost> messenger = ZDSnackBarHost::maybeOf(overlay);
        // This object is never released, so its weak token stays alive for the whole process.
        // Without a snack bar host, the result is still logged.
        static const std::shared_ptr<int> program = std::make_shared<int>(0);
        const std::weak_ptr<void> alive = messenger ? messenger->aliveToken() : std::weak_ptr<void>(program);
        continueOnUiThread(MailSender::sendAsync(mail, settings), alive,
                           [messenger](QFuture<MailResult> finished) {
                               const MailResult result = finished.result();
                               if (result.ok)
                                   qDebug().noquote() << result.report;
                               else
                                   qDebug().noquote() << "Message not sent:" << result.error;
                               // The host may be gone by the time the send ends; the QPointer is
                               // then null and only the debug line remains.
                               if (!messenger)
                                   return;
                               // Older snack bars are cleared first, so the outcome is the only
                               // one shown, for FeedbackMail::snackBarSeconds.
                               messenger->clearSnackBars();
                               messenger->showSnackBar(
                                   {result.ok ? FeedbackMail::thankYou() : result.error, std::nullopt,
                                    std::chrono::seconds(FeedbackMail::snackBarSeconds)});
                           });
    });
}
