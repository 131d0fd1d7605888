/*
 * Shows a dialog modally inside a window. The route is a full-size child that covers the window
 * with a barrier colour, centres the dialog in an entry-animation wrapper, swallows mouse presses
 * and wheel events, and keeps focus inside the dialog. show creates, raises and focuses it. close
 * removes the application filter, hides the route, returns focus to the widget focused before, and
 * schedules deletion.
 */
#include "zd_dialog_route.h"

#include "zd_animation_wrapper.h"
#include "zd_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

ZDDialogRoute::ZDDialogRoute(QWidget *window, ZDDialog *dialog) : QWidget(window), m_dialog(dialog)
{
    setObjectName(QStringLiteral("zdDialogRoute"));
    setAttribute(Qt::WA_NoMousePropagation);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_wrapper = new ZDAnimationWrapper(dialog);
    layout->addWidget(m_wrapper, 0, Qt::AlignCenter);
    // Watching the window keeps the route sized to it, and the application filter sees FocusIn on
    // every widget.
    window->installEventFilter(this);
    qApp->installEventFilter(this);
    // Recorded before focusDialog moves the focus, so close can give it back.
    m_previousFocus = QApplication::focusWidget();
    fitWindow();
}

ZDDialogRoute *ZDDialogRoute::show(QWidget *window, ZDDialog *dialog)
{
    auto *route = new ZDDialogRoute(window->window(), dialog);
    route->QWidget::show();
    route->raise();
    route->focusDialog();
    return route;
}

void ZDDialogRoute::close()
{
    qApp->removeEventFilter(this);
    hide();
    if (m_previousFocus && m_previousFocus->window() == window())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    deleteLater();
}

void ZDDialogRoute::fitWindow()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

void ZDDialogRoute::focusDialog()
{
    const auto inside = m_dialog->findChildren<QWidget *>();
    // The first visible, enabled child that accepts Tab focus gets it, in findChildren order; if
    // there is none, the dialog itself takes focus.
    for (QWidget *w : inside)
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(m_dialog) && w->isEnabled()) {
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
    m_dialog->setFocus(Qt::PopupFocusReason);
}

void ZDDialogRoute::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(kBarrierColor));
}

bool ZDDialogRoute::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        event->accept();  // the barrier: nothing beneath takes it
        return true;
    default:
        return QWidget::event(event);
    }
}

bool ZDDialogRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitWindow();
    // The focus stays in the dialog: a control beneath the barrier that takes it gives it back.
    if (event->type() == QEvent::FocusIn && isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Focus moving within the route, or to the route itself, is left alone.
        if (widget && widget->window() == window() && !isAncestorOf(widget) && widget != this)
            focusDialog();
    }
    return QWidget::eventFilter(watched, event);
}
