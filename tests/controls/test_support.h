#pragma once

#include "foundation/change_notifier.h"
#include "foundation/microtask_queue.h"

#include <QColor>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Microtasks, then the frame pass.
inline void pump()
{
    MicrotaskQueue::current().drain();
}

// Counts a model's notifications.
class NotifyCounter {
public:
    explicit NotifyCounter(ChangeNotifier &model) : m_model(model)
    {
        m_handle = model.addListener([this] { ++count; });
    }
    ~NotifyCounter() { m_model.removeListener(m_handle); }
    int count = 0;

private:
    ChangeNotifier &m_model;
    int m_handle;
};

inline QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Opaque grey: the three channels equal.
inline bool isGrey(const QColor &c)
{
    return c.red() == c.green() && c.green() == c.blue();
}

// A click where the pointer would land in the window: on the widget under that point (QTest
// sends a click on a widget to that widget, not to what covers it).
inline QWidget *clickAt(QWidget *window, QPoint at)
{
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    return target;
}
