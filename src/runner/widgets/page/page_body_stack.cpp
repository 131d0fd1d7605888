/*
 * Positions a body's children by hand, without a layout. One content widget fills the rect minus
 * its padding, and any number of overlay layers sit centred or at a corner at their preferred
 * size. Every add, every resize and every layout request from a child runs place(), which
 * recomputes all geometries from scratch. Layers are raised in the order they are added, so later
 * ones paint over earlier ones and all of them over the content.
 */
#include "page_body_stack.h"

#include <QEvent>

PageBodyStack::PageBodyStack(QWidget *parent) : QWidget(parent) {}

void PageBodyStack::setContent(QWidget *content, const QMargins &padding)
{
    m_content = content;
    m_padding = padding;
    content->setParent(this);
    // The content is lowered so that layers added before or after it stay above it.
    content->lower();
    content->show();
    place();
}

void PageBodyStack::addCentered(QWidget *layer)
{
    m_layers.push_back({layer, true, Qt::TopLeftCorner, {}});
    layer->setParent(this);
    // A layer's own LayoutRequest reaches the layer rather than this widget, so the filter is what
    // re-places a layer whose size changed.
    layer->installEventFilter(this);
    layer->raise();
    place();
}

void PageBodyStack::addAtCorner(QWidget *layer, Qt::Corner corner, const QMargins &offset)
{
    m_layers.push_back({layer, false, corner, offset});
    layer->setParent(this);
    layer->installEventFilter(this);
    layer->raise();
    layer->show();
    place();
}

void PageBodyStack::resizeEvent(QResizeEvent *) { place(); }

bool PageBodyStack::event(QEvent *event)
{
    // A child asked for another size (updateGeometry of a child of a widget without a layout).
    if (event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::event(event);
}

bool PageBodyStack::eventFilter(QObject *watched, QEvent *event)
{
    // A layer whose preferred size changed (a footer item that appeared) is placed again.
    if (event->type() == QEvent::LayoutRequest && watched != this)
        place();
    return QWidget::eventFilter(watched, event);
}

void PageBodyStack::place()
{
    if (m_content)
        m_content->setGeometry(rect().marginsRemoved(m_padding));
    for (const Layer &layer : m_layers) {
        // The size is the preferred size, never smaller than the minimum hint.
        const QSize size = layer.widget->sizeHint().expandedTo(layer.widget->minimumSizeHint());
        QPoint at;
        if (layer.centred) {
            // Example: a 300×200 body and a 100×40 layer give the position (100, 80).
            at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
        } else {
            const bool left = layer.corner == Qt::TopLeftCorner || layer.corner == Qt::BottomLeftCorner;
            const bool top = layer.corner == Qt::TopLeftCorner || layer.corner == Qt::TopRightCorner;
            // Example: bottom-left with offset (20, 0, 0, 10), an 800×600 body and a 200×30 item
            // give x = 20 and y = 600 − 10 − 30 = 560.
            at.setX(left ? layer.offset.left() : width() - layer.offset.right() - size.width());
            at.setY(top ? layer.offset.top() : height() - layer.offset.bottom() - size.height());
        }
        layer.widget->setGeometry(QRect(at, size));
    }
}
