#pragma once

#include <QScrollBar>

// The kit's scroll bar: track and thumb always visible, the thumb draggable, in the colours of
// the theme's text on the surface (track 5 %, thumb 40 %, 60 % while dragged), 12 pixels wide
// without arrow buttons.
class ZDScrollbar : public QScrollBar {
    Q_OBJECT

public:
    static constexpr int kThickness = 12;

    explicit ZDScrollbar(Qt::Orientation orientation = Qt::Vertical, QWidget *parent = nullptr);

    // The style sheet for colours of the theme at the widget (used by the bar itself).
    static QString styleSheetFor(const QColor &onSurface, Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRgb m_appliedColor = 0;
};
