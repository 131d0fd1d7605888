/*
 * Wraps every event delivery in the thread's microtask bookkeeping and sets up the frame scheduler
 * together with the application.
 */
#include "microtask_application.h"

#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/ordering/microtask_queue.h"
#include "frame_scheduler.h"

MicrotaskApplication::MicrotaskApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    FrameScheduler::instance();  // frames follow every drain from now on
}

bool MicrotaskApplication::notify(QObject *receiver, QEvent *event)
{
    MicrotaskQueue &queue = MicrotaskQueue::current();  // the receiver's thread's queue
    // eventFinished runs even when a handler throws, because the exception is caught first; in
    // that case the result stays false.
    queue.eventStarted();
    bool result = false;
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        UncaughtErrorHandler::report(std::current_exception());
    }
    queue.eventFinished();
    return result;
}
