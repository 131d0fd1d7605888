#pragma once

#include "foundation/versions/zd_build_version.h"

#include <QString>
#include <QWidget>

class ZDIconButton;

// The footer's feedback item: the bug-report icon button with the tooltip "Feedback". A press
// opens the window's feedback overlay; when the user submits it, the text and the screenshot go
// out as the feedback mail (FeedbackData and the build record provided above the button, the
// mail settings of the shell's environment), without waiting for it in the window. Then the
// window's snack bars are cleared and one says "Thank you for your feedback!" or the error's
// text, for 15 s; the send report or "Message not sent: " and the error go to the debug printer.
class FeedbackButton : public QWidget {
    Q_OBJECT

public:
    explicit FeedbackButton(QWidget *parent = nullptr);

    static QString tooltipText() { return QStringLiteral("Feedback"); }
    ZDIconButton *button() const { return m_button; }

    // What a press does. Throws without FeedbackData provided above the context or without a
    // feedback overlay in its window.
    static void ON_Feedback(QWidget *context, const ZDBuildVersion &version);
    // The header line of both mails.
    static QString logHeader(const ZDBuildVersion &version);

private:
    ZDIconButton *m_button;
};
