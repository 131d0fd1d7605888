#pragma once

#include "zd_button_base.h"

// A tappable area around a child with the toolkit's feedback: a light overlay of the text colour
// while hovered (8 %) or pressed (12 %), in a circle or the rectangle. A tap calls onTap.
class ZDInkWell : public ZDButtonBase {
    Q_OBJECT

public:
    ZDInkWell(QWidget *child, std::function<void()> onTap, bool circle = false, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child;
    bool m_circle;
};
