/*
 * Paints its source at one frame of the entry: setFrame stores the frame and schedules a repaint,
 * and draw applies the frame's opacity, its scale about the centre and its downward offset.
 * boundingRectFor adds kEntryOffset below the widget so the lowered picture is not clipped.
 */
#include "zd_entry_transition_effect.h"

#include <QPainter>

ZDEntryTransitionEffect::ZDEntryTransitionEffect(QObject *parent) : QGraphicsEffect(parent) {}

void ZDEntryTransitionEffect::setFrame(const ZDAnimationRules::EntryFrame &frame)
{
    m_frame = frame;
    update();
}

QRectF ZDEntryTransitionEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.adjusted(0, 0, 0, ZDAnimationRules::kEntryOffset);
}

void ZDEntryTransitionEffect::draw(QPainter *painter)
{
    if (m_frame.opacity <= 0 || m_frame.scale <= 0)
        return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    painter->setOpacity(painter->opacity() * m_frame.opacity);
    // Translate to the centre lowered by offsetY, scale, then translate back, so the scale pivots
    // on the centre.
    painter->translate(centre.x(), centre.y() + m_frame.offsetY);
    painter->scale(m_frame.scale, m_frame.scale);
    painter->translate(-centre);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
