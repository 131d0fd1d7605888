#pragma once

#include "controls/base/zd_animation_rules.h"

#include <QGraphicsEffect>

// Draws a widget at one frame of the dialog's entry: its opacity, its scale about its centre and
// its offset below its place. Room below the widget is reserved for the offset.
class ZDEntryTransitionEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit ZDEntryTransitionEffect(QObject *parent = nullptr);

    void setFrame(const ZDAnimationRules::EntryFrame &frame);
    const ZDAnimationRules::EntryFrame &frame() const { return m_frame; }

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    ZDAnimationRules::EntryFrame m_frame{0, 0, ZDAnimationRules::kEntryOffset};
};
