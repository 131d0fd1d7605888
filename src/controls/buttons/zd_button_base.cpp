/*
 * Turns QAbstractButton's clicked signal into the tap callback, gated by isTappable, and keeps the
 * cursor and the hover flag in step with the callback and the disabled flag. Enter and Return go
 * through click(), so they reach the same gated path as Space, which QAbstractButton handles
 * itself.
 */
#include "zd_button_base.h"

#include <QKeyEvent>

ZDButtonBase::ZDButtonBase(std::function<void()> onTap, QWidget *parent)
    : ZDKitWidget<QAbstractButton>(parent), m_onTap(std::move(onTap))
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Checked at click time, since the callback or the disabled flag may have changed after
        // connecting.
        if (isTappable())
            m_onTap();
    });
    updateCursor();
}

void ZDButtonBase::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    updateCursor();
}

void ZDButtonBase::disabledChanged() { updateCursor(); }

void ZDButtonBase::updateCursor()
{
    if (isTappable())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ZDButtonBase::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is ignored, so holding Enter taps only once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    ZDKitWidget<QAbstractButton>::keyPressEvent(event);
}

void ZDButtonBase::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // Repaints because inkActive reads the hover flag.
    update();
    ZDKitWidget<QAbstractButton>::enterEvent(event);
}

void ZDButtonBase::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    ZDKitWidget<QAbstractButton>::leaveEvent(event);
}
