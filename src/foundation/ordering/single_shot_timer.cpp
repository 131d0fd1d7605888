#include "single_shot_timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

SingleShotTimer::Cancel SingleShotTimer::start(std::chrono::milliseconds delay, std::function<void()> callback)
{
    // On the application's thread the timer is the application's child: one still waiting when the
    // program ends goes with the application, and so does what its callback holds.
    QCoreApplication *const application = QCoreApplication::instance();
    auto *timer = new QTimer(application && QThread::currentThread() == application->thread() ? application : nullptr);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, callback = std::move(callback)] {
        timer->deleteLater();
        callback();
    });
    timer->start(delay);
    QPointer<QTimer> guard(timer);
    return [guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
}
