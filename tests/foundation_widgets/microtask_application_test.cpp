/*
 * Checks how the microtask application orders microtasks against Qt events. Microtasks scheduled
 * in an event handler run after that handler returns and before events posted earlier, and the
 * same holds after each event of a nested loop. An exception thrown by a handler goes to the
 * uncaught error handler, and the loop goes on. Each test starts its work from a zero-delay single
 * shot on qApp and waits with spinUntil.
 */
#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/widgets/microtask_application.h"
#include "test_models.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

TEST(MicrotaskApplication, ThreeNotificationsInOneHandlerAllArriveAfterItReturns)
{
    CounterModel model;
    int notified = 0;
    model.addListener([&] { ++notified; });
    QPushButton button("Go");
    int seenInHandler = -1;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        model.set(1);
        model.set(2);
        model.set(3);
        // The count read in the handler stays 0, because the three notifications run only after
        // the handler returns.
        seenInHandler = notified;
    });
    // The click is made from inside an event, so the handler runs within the loop, where the drain
    // after each event applies.
    QTimer::singleShot(0, qApp, [&] { QTest::mouseClick(&button, Qt::LeftButton); });
    spinUntil([&] { return notified == 3; });
    EXPECT_EQ(seenInHandler, 0);
    EXPECT_EQ(notified, 3);  // calls are not merged
}

TEST(MicrotaskApplication, AnEventPostedBeforeAMicrotaskIsHandledAfterIt)
{
    QStringList order;
    QTimer::singleShot(0, qApp, [&] {
        // Posted before the microtask is scheduled, yet handled after it.
        QMetaObject::invokeMethod(qApp, [&] { order << "posted event"; }, Qt::QueuedConnection);
        scheduleMicrotask([&] { order << "microtask"; });
        order << "handler returns";
    });
    spinUntil([&] { return order.size() == 3; });
    EXPECT_EQ(order, (QStringList{"handler returns", "microtask", "posted event"}));
}

TEST(MicrotaskApplication, ANestedEventLoopDrainsAfterEachOfItsEvents)
{
    QStringList order;
    QTimer::singleShot(0, qApp, [&] {
        // The microtask must run right after the nested event that scheduled it, not only when the
        // outer handler returns.
        QEventLoop nested;
        QMetaObject::invokeMethod(qApp, [&] {
            scheduleMicrotask([&] { order << "microtask of nested event"; });
            QMetaObject::invokeMethod(qApp, [&] { order << "next nested event"; nested.quit(); }, Qt::QueuedConnection);
            order << "nested event";
        }, Qt::QueuedConnection);
        nested.exec();
        // The outer handler continues only after the nested loop quits, so this entry comes last.
        order << "outer handler returns";
    });
    spinUntil([&] { return order.size() == 4; });
    EXPECT_EQ(order, (QStringList{"nested event", "microtask of nested event", "next nested event", "outer handler returns"}));
}

namespace {

// Runs a function when it receives any event sent to it.
class EventRunner : public QObject {
public:
    explicit EventRunner(std::function<void()> run) : m_run(std::move(run)) {}
    // Handles any event it receives, including the User event sent to it.
    bool event(QEvent *) override
    {
        m_run();
        return true;
    }

private:
    std::function<void()> m_run;
};

// Runs one nested loop in which an event schedules a microtask and posts the next event.
void runNestedLoop(QStringList &order, const QString &name)
{
    QEventLoop nested;
    QMetaObject::invokeMethod(qApp, [&] {
        // The microtask writes to the caller's list by reference and takes its own copy of the
        // name.
        scheduleMicrotask([&order, name] { order << name + " microtask"; });
        QMetaObject::invokeMethod(qApp, [&order, &nested, name] { order << name + " next event"; nested.quit(); },
                                  Qt::QueuedConnection);
        order << name + " event";
    }, Qt::QueuedConnection);
    nested.exec();
}

}  // namespace

// Two dialogs one after the other in one handler, the second opened from deeper inside it: each
// loop drains after each of its own events.
TEST(MicrotaskApplication, ASecondNestedLoopOpenedFromDeeperAlsoDrainsAfterItsEvents)
{
    QStringList order;
    EventRunner deeper([&] { runNestedLoop(order, "second"); });
    QTimer::singleShot(0, qApp, [&] {
        runNestedLoop(order, "first");
        QEvent event(QEvent::User);
        // sendEvent delivers at once, so the second loop runs inside this handler, one call level
        // deeper, before "handler returns".
        QCoreApplication::sendEvent(&deeper, &event);
        order << "handler returns";
    });
    spinUntil([&] { return order.size() == 7; });
    EXPECT_EQ(order, (QStringList{"first event", "first microtask", "first next event", "second event",
                                  "second microtask", "second next event", "handler returns"}));
}

TEST(MicrotaskApplication, AnExceptionFromAHandlerIsReportedAndTheLoopGoesOn)
{
    QStringList reported;
    // Sends reports into a local list; describe gives the exception's message.
    UncaughtErrorHandler::set([&](std::exception_ptr e) { reported << UncaughtErrorHandler::describe(e); });
    bool after = false;
    QTimer::singleShot(0, qApp, [] { throw std::runtime_error("handler failed"); });
    // Queued after the throwing shot, this one still runs, which shows the throw did not end the
    // loop.
    QTimer::singleShot(0, qApp, [&] { after = true; });
    spinUntil([&] { return after; });
    // Clears the handler so later reports do not reach the local list after this test.
    UncaughtErrorHandler::set({});
    EXPECT_TRUE(after);
    EXPECT_EQ(reported, QStringList{"handler failed"});
}

TEST(MicrotaskApplication, AnEventSentInsideAMicrotaskDoesNotRunTheNextMicrotaskEarly)
{
    QWidget parent;
    QStringList order;
    QTimer::singleShot(0, qApp, [&] {
        scheduleMicrotask([&] {
            order << "first starts";
            // Both ChildAdded and the User event are handled inside the first microtask; no drain
            // may happen after them, so "second" waits until the first microtask ends.
            new QWidget(&parent);  // sends ChildAdded to the parent synchronously
            QEvent nested(QEvent::User);
            QCoreApplication::sendEvent(&parent, &nested);
            order << "first ends";
        });
        scheduleMicrotask([&] { order << "second"; });
    });
    spinUntil([&] { return order.size() == 3; });
    EXPECT_EQ(order, (QStringList{"first starts", "first ends", "second"}));
}
