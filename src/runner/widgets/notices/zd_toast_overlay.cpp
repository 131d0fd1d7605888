/*
 * Keeps a full-size, click-through layer over its parent and shows at most one exception toast on
 * it; the toast's entry, exit and removal run on three timers from the injected starter.
 */
#include "zd_toast_overlay.h"

#include "exception_toast.h"

#include <QEvent>

ZDToastOverlay::ZDToastOverlay(SingleShotTimer::Starter startTimer, QWidget *parent)
    : QWidget(parent), m_startTimer(std::move(startTimer))
{
    setObjectName(QStringLiteral("zdToastOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

ZDToastOverlay::~ZDToastOverlay() { cancelTimers(); }

ZDToastOverlay *ZDToastOverlay::maybeOf(QWidget *context)
{
    return context ? context->window()->findChild<ZDToastOverlay *>() : nullptr;
}

void ZDToastOverlay::cancelTimers()
{
    for (const auto &cancel : m_timers)
        cancel();
    m_timers.clear();
}

void ZDToastOverlay::showExceptionToast(const QString &message)
{
    // The previous toast's pending timers are cancelled before it is deleted, since their
    // callbacks hold its raw pointer.
    cancelTimers();
    delete m_toast.data();
    auto *toast = new ExceptionToast(message, this);
    m_toast = toast;
    toast->hide();  // placed now, in view from kEnterDelay on
    raise();
    m_timers.push_back(m_startTimer(kEnterDelay, [toast] {
        toast->show();
        toast->animateTo(1);
    }));
    m_timers.push_back(m_startTimer(kLeaveAt, [toast] { toast->animateTo(0); }));
    m_timers.push_back(m_startTimer(kRemoveAt, [this, toast] {
        // All three timers have fired by now, so the list is dropped without cancelling; m_toast,
        // a QPointer, turns null on delete.
        m_timers.clear();
        delete toast;
    }));
}

bool ZDToastOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        if (m_toast)
            m_toast->place();
    }
    return QWidget::eventFilter(watched, event);
}
