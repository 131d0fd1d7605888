#pragma once

#include "../wait_limit.h"

#include "controls/theme/zd_contrast.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/state/change_notifier.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

// Microtasks, then the frame pass.
inline void pump()
{
    MicrotaskQueue::current().drain();
}

// Background requests run on the global pool and queue their answers to this thread. Lets every
// request started so far end and its answer run, twice over so that a request an answer starts has
// ended too: after it, a check that something did not happen needs no waiting.
inline void finishPoolWork()
{
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(kWaitLimitMs));
        QCoreApplication::processEvents();
        pump();
    }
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

// The highest contrast of any pixel of the area against the colour: whether something drawn there
// stands out from it.
inline double strongestContrast(const QImage &image, const QRect &area, const QColor &background)
{
    double best = 1;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            best = std::max(best, ZDContrast::ratio(image.pixelColor(x, y), background));
    return best;
}
