#pragma once

#include "zd_scroll_physics.h"

#include <QObject>
#include <QPoint>
#include <QSet>

#include <functional>

class QAbstractScrollArea;

// The window's scroll behaviour: content can be dragged with the mouse as well as by touch (the
// toolkit turns touches into mouse events); the wheel and the scroll bar work as always. It acts
// on the presses the content leaves to its scroll view (a press on a text field or a button stays
// with it). The kit's scroll views apply it themselves; apply() gives it to any other scroll area.
class ZDCustomScrollBehavior : public QObject {
    Q_OBJECT

public:
    enum class DragDevice { touch, mouse };

    // How a view moves by a dragged distance in pixels (positive: the content goes up). With
    // bouncing physics, views that can be pulled past their ends take `pull` too.
    struct Hooks {
        std::function<void(int pixels)> scrollBy;
        std::function<void(int pixels)> pull;     // pixels past the end; 0 springs back
    };

    static QSet<DragDevice> dragDevices() { return {DragDevice::touch, DragDevice::mouse}; }

    // Lets the area's content be dragged; replaces a behaviour applied before. Without hooks the
    // vertical scroll bar moves by the dragged pixels.
    static ZDCustomScrollBehavior *apply(QAbstractScrollArea *area, ZDScrollPhysics physics = ZDScrollPhysics::platform,
                                         Hooks hooks = {});
    static ZDCustomScrollBehavior *of(const QAbstractScrollArea *area);

    ZDScrollPhysics physics() const { return m_physics; }
    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZDCustomScrollBehavior(QAbstractScrollArea *area, ZDScrollPhysics physics, Hooks hooks);

    QWidget *m_viewport;
    ZDScrollPhysics m_physics;
    Hooks m_hooks;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_last;
};
