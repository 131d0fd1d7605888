#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives (for tests of how often something repaints).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};
