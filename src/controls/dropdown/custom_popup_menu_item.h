#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;

// The one entry of the dropdown's popup menu: at least `height` pixels high, its child at the
// start and centred vertically, drawn as an inactive menu entry (no tap of its own: taps go to
// the child). It fades in with the menu's opening.
class CustomPopupMenuItem : public QWidget {
    Q_OBJECT

public:
    CustomPopupMenuItem(double height, QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    double height() const { return m_height; }
    void setOpacity(double opacity);

private:
    double m_height;
    QWidget *m_child;
    QGraphicsOpacityEffect *m_fade = nullptr;
};
