#pragma once

#include "../wait_limit.h"

#include "foundation/ordering/microtask_queue.h"
#include "foundation/state/zd_change_notifier.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

// A model that counts, and records how it was disposed.
class CounterModel : public ZDChangeNotifier {
public:
    int value = 0;
    int disposeCalls = 0;
    bool hadListenersAtDispose = false;

    void set(int v)
    {
        value = v;
        notifyListeners();
    }
    void dispose() override
    {
        ++disposeCalls;
        hadListenersAtDispose = hasListeners();
        ZDChangeNotifier::dispose();
    }
};

// Microtasks, then the frame pass.
inline void pump() { MicrotaskQueue::current().drain(); }

// Runs an event loop until the condition holds (the wait limit is only a safety net), as the
// program's loop would.
template <class Cond>
void spinUntil(Cond cond)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cond())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(kWaitLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

inline QString textOf(QWidget *w)
{
    auto *label = qobject_cast<QLabel *>(w);
    return label ? label->text() : QString("<no label>");
}
