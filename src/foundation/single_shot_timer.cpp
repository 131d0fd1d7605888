/*
 * Runs a callback once after a delay on a self-deleting QTimer and returns a function that cancels
 * it.
 */
#include "single_shot_timer.h"

#include <QPointer>
#include <QTimer>

SingleShotTimer::Cancel SingleShotTimer::start(std::chrono::milliseconds delay, std::function<void()> callback)
{
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, callback = std::move(callback)] {
        timer->deleteLater();
        callback();
    });
    timer->start(delay);
    // The guard is null once the timer has been deleted, so a late cancel does nothing.
    QPointer<QTimer> guard(timer);
    return [guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
}
