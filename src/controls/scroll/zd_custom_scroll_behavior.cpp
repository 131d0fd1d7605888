/*
 * Turns a left-button drag on a scroll area's viewport into scroll steps. apply() deletes the
 * behaviour already on that viewport and creates a new one as the viewport's child under a fixed
 * object name, which is how of() finds it again and why the viewport takes it along when
 * destroyed. The event filter tracks press, move and release: a press only arms it, moves beyond
 * the drag distance go to the scrollBy hook, and the release ends the drag.
 */
#include "zd_custom_scroll_behavior.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

ZDCustomScrollBehavior::ZDCustomScrollBehavior(QAbstractScrollArea *area, ZDScrollPhysics physics, Hooks hooks)
    : QObject(area->viewport()), m_viewport(area->viewport()), m_physics(physics), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("zdScrollBehavior"));
    if (!m_hooks.scrollBy) {
        // Without a scrollBy hook, dragged pixels go straight onto the vertical scroll bar's
        // value, which the bar keeps within its range.
        m_hooks.scrollBy = [area](int pixels) {
            QScrollBar *bar = area->verticalScrollBar();
            bar->setValue(bar->value() + pixels);
        };
    }
    area->viewport()->installEventFilter(this);
}

ZDCustomScrollBehavior *ZDCustomScrollBehavior::of(const QAbstractScrollArea *area)
{
    return area->viewport()->findChild<ZDCustomScrollBehavior *>(QStringLiteral("zdScrollBehavior"),
                                                                 Qt::FindDirectChildrenOnly);
}

ZDCustomScrollBehavior *ZDCustomScrollBehavior::apply(QAbstractScrollArea *area, ZDScrollPhysics physics, Hooks hooks)
{
    // Deleting the old behaviour first keeps one filter per viewport; when there is none, of()
    // gives nullptr and the delete does nothing.
    delete of(area);
    return new ZDCustomScrollBehavior(area, physics, std::move(hooks));
}

bool ZDCustomScrollBehavior::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the viewport itself: while the scroll area is destroyed its viewport still
    // sends events, and the area may no longer be asked for it.
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        m_dragging = false;
        m_last = mouse->position().toPoint();
        // Not consumed, so the content under the press still receives it.
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint at = mouse->position().toPoint();
        if (!m_dragging && (at - m_last).manhattanLength() < QApplication::startDragDistance())
            return false;
        m_dragging = true;
        // The step is measured from the last point, which on the first step is still the press
        // point: with a drag distance of 10, a move 12 px up scrolls by +12 at once, and the
        // content goes up.
        m_hooks.scrollBy(m_last.y() - at.y());
        m_last = at;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragged = m_dragging;
        m_pressed = false;
        m_dragging = false;
        // A release of any button ends the tracking; after a drag with bouncing physics, pull(0)
        // lets a view pulled past its end spring back.
        if (dragged && m_physics == ZDScrollPhysics::bouncing && m_hooks.pull)
            m_hooks.pull(0);
        return dragged;  // a drag is no click
    }
    default:
        return false;
    }
}
