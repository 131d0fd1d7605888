/*
 * Keeps the tab order of a wrapped subtree equal to its tree order. On show it chains the
 * focusable widgets at once; child and layout changes schedule the same pass through a
 * zero-interval single-shot timer.
 */
#include "zd_focus_group.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

ZDFocusGroup::ZDFocusGroup(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    // The single-shot zero-interval timer merges a burst of child and layout events into one
    // reorder, after control returns to the event loop.
    m_reorder.setSingleShot(true);
    m_reorder.setInterval(0);
    connect(&m_reorder, &QTimer::timeout, this, &ZDFocusGroup::updateOrder);
}

ZDFocusGroup *ZDFocusGroup::aroundRow(const QList<QWidget *> &children, Qt::Alignment alignment)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Right alignment puts the stretch before the children and pushes them to the right end;
    // otherwise the stretch follows them.
    if (alignment & Qt::AlignRight)
        layout->addStretch();
    for (QWidget *child : children)
        layout->addWidget(child, 0, Qt::AlignVCenter);
    if (!(alignment & Qt::AlignRight))
        layout->addStretch();
    return new ZDFocusGroup(row);
}

QList<QWidget *> ZDFocusGroup::focusOrder() const
{
    QList<QWidget *> order;
    const auto inside = findChildren<QWidget *>();  // tree order, outermost first
    // Not what lives in a window of its own below the group (a combo box's popup list).
    for (QWidget *w : inside)
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == window())
            order << w;
    return order;
}

void ZDFocusGroup::updateOrder()
{
    const QList<QWidget *> order = focusOrder();
    // Each consecutive pair is linked, so n widgets take n − 1 calls; fewer than two widgets do
    // nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

bool ZDFocusGroup::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        updateOrder();
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
        m_reorder.start();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
