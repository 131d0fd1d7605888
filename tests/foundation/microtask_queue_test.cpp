/*
 * Checks the microtask queue and the change notifier that schedules through it, under a plain Qt
 * event loop and under one whose notify() brackets each delivery with eventStarted and
 * eventFinished. Queued lambdas posted with invokeMethod act as event handlers, and spinUntil runs
 * a nested loop until their side effects appear. The ordering tests expect microtasks to run after
 * the handler that scheduled them returns and before any event posted earlier, and only when the
 * outermost delivery ends. The remaining tests call drain() directly and check run order, failure
 * reporting through UncaughtErrorHandler, drain observers and the dispose rules of
 * ZDChangeNotifier.
 */
#include "../wait_limit.h"

#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/state/zd_change_notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace {

// What the UI application does in notify(): bracket every delivery so the queue drains at loop depth.
class BracketingApplication : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        // eventStarted comes before the base delivery and eventFinished after it, so a nested
        // sendEvent inside a handler runs inside another bracket; the nested-delivery test expects
        // the queue to drain only when the outermost one finishes.
        MicrotaskQueue::current().eventStarted();
        const bool result = QCoreApplication::notify(receiver, event);
        MicrotaskQueue::current().eventFinished();
        return result;
    }
};

template <class App>
class WithApplication : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt allows only one application object per process, so each test must start with none,
        // which depends on TearDown having reset the previous one.
        ASSERT_EQ(QCoreApplication::instance(), nullptr);
        app = std::make_unique<App>(argc, argv);
    }
    void TearDown() override
    {
        // Drains before the application goes away, so microtasks left by a test, whose lambdas
        // capture that test's locals by reference, cannot run in a later test.
        MicrotaskQueue::current().drain();
        app.reset();
    }
    // Runs an event loop until the condition holds (the wait limit is only a safety net).
    template <class Cond>
    void spinUntil(Cond cond)
    {
        QEventLoop loop;
        QTimer poll;
        // Polls every millisecond instead of waiting on a signal, because the conditions read
        // plain locals that queued handlers and microtasks change.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (cond())
                loop.quit();
        });
        poll.start(1);
        // Ends the loop after kWaitLimitMs even if the condition never holds, so the test's checks
        // then report what is missing.
        QTimer::singleShot(kWaitLimitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }

    int argc = 1;
    // Qt requires argc and argv to stay valid for the whole life of the application object, so the
    // fixture stores them as members.
    char arg0[8] = "test";
    char *argv[2] = {arg0, nullptr};
    std::unique_ptr<App> app;
};

using PlainLoop = WithApplication<QCoreApplication>;
using BracketedLoop = WithApplication<BracketingApplication>;

}  // namespace

// No bracketing here, yet the three notifications must still wait until the handler returns
// (seenInsideHandler stays 0) and then arrive once per call.
TEST_F(PlainLoop, ThreeNotificationsInOneHandlerArriveAfterItReturns)
{
    ZDChangeNotifier model;
    int notified = 0;
    model.addListener([&] { ++notified; });
    int seenInsideHandler = -1;
    bool handled = false;
    QMetaObject::invokeMethod(
        app.get(),
        [&] {
            model.notifyListeners();
            model.notifyListeners();
            model.notifyListeners();
            seenInsideHandler = notified;
            handled = true;
        },
        Qt::QueuedConnection);
    // Waiting for 3 rather than any change means merged notifications would time out and fail the
    // last check.
    spinUntil([&] { return notified == 3; });
    EXPECT_TRUE(handled);
    EXPECT_EQ(seenInsideHandler, 0);
    EXPECT_EQ(notified, 3);  // calls are not merged
}

// The lambda posted inside the handler is a separate event, so the microtask and the one it
// schedules both run before it, right after the handler returns.
TEST_F(BracketedLoop, AnEventPostedBeforeAMicrotaskIsHandledAfterIt)
{
    QStringList order;
    QMetaObject::invokeMethod(
        app.get(),
        [&] {
            order << "handler";
            QMetaObject::invokeMethod(app.get(), [&] { order << "posted earlier"; }, Qt::QueuedConnection);
            scheduleMicrotask([&] {
                order << "microtask";
                scheduleMicrotask([&] { order << "microtask of a microtask"; });
            });
            order << "handler returns";
        },
        Qt::QueuedConnection);
    spinUntil([&] { return order.size() == 5; });
    EXPECT_EQ(order, (QStringList{"handler", "handler returns", "microtask", "microtask of a microtask", "posted earlier"}));
}

TEST_F(BracketedLoop, ASynchronouslySentEventInsideAHandlerDoesNotDrainEarly)
{
    QObject target;
    QStringList order;
    QMetaObject::invokeMethod(
        app.get(),
        [&] {
            // The microtask is queued before a synchronous sendEvent, which also passes through
            // notify(); its eventFinished must not drain, so the microtask follows "after nested
            // delivery".
            scheduleMicrotask([&] { order << "microtask"; });
            QEvent nested(QEvent::User);
            QCoreApplication::sendEvent(&target, &nested);
            order << "after nested delivery";
        },
        Qt::QueuedConnection);
    spinUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (QStringList{"after nested delivery", "microtask"}));
}

TEST(MicrotaskQueue, DrainRunsEverythingInOrderAndReportsFailures)
{
    std::vector<QString> reported;
    // Sends exceptions thrown by microtasks to a local list, and is cleared again right after
    // drain so later failures do not reach this vector once it is gone.
    UncaughtErrorHandler::set([&](std::exception_ptr e) { reported.push_back(UncaughtErrorHandler::describe(e)); });
    QStringList order;
    scheduleMicrotask([&] { order << "a"; });
    // drain is expected to report this exception and carry on with the next task.
    scheduleMicrotask([] { throw std::runtime_error("boom"); });
    scheduleMicrotask([&] {
        order << "b";
        scheduleMicrotask([&] { order << "c"; });
    });
    // Three and not four: c is scheduled only while b runs, and the same drain() call is expected
    // to run it after b.
    EXPECT_EQ(MicrotaskQueue::current().size(), 3u);
    EXPECT_TRUE(order.isEmpty());
    MicrotaskQueue::current().drain();
    UncaughtErrorHandler::set({});
    EXPECT_EQ(order, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(reported, std::vector<QString>{"boom"});
    EXPECT_TRUE(MicrotaskQueue::current().isEmpty());
}

TEST(MicrotaskQueue, EachDrainEndsWithTheObserversUntilQuiet)
{
    auto &queue = MicrotaskQueue::current();
    QStringList order;
    int rounds = 0;
    // The observer schedules one task on its first round only, so drain runs that task and calls
    // the observer again, which adds nothing; that gives two "observer" entries.
    const int handle = queue.addDrainObserver([&] {
        order << "observer";
        if (++rounds == 1)
            scheduleMicrotask([&] { order << "task from observer"; });
    });
    scheduleMicrotask([&] { order << "task"; });
    queue.drain();
    // Once removed, the observer adds nothing during the second drain.
    queue.removeDrainObserver(handle);
    queue.drain();
    EXPECT_EQ(order, (QStringList{"task", "observer", "task from observer", "observer"}));
}

TEST(ZDChangeNotifier, NothingRunsAfterDispose)
{
    auto &queue = MicrotaskQueue::current();
    auto model = std::make_unique<ZDChangeNotifier>();
    int notified = 0;
    model->addListener([&] { ++notified; });
    model->notifyListeners();  // scheduled before dispose: runs, but finds no listeners
    model->dispose();
    // After dispose no task is scheduled, so the queue holds only the one from before.
    model->notifyListeners();
    EXPECT_EQ(queue.size(), 1u);
    queue.drain();
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(model->hasListeners());
    // A listener added after dispose is not kept.
    model->addListener([&] { ++notified; });
    EXPECT_FALSE(model->hasListeners());

    // A notification that outlives its notifier does nothing.
    auto other = std::make_unique<ZDChangeNotifier>();
    other->addListener([&] { ++notified; });
    other->notifyListeners();
    // The notifier is destroyed while its notification is still queued; drain still runs the task,
    // but the listener must not be called.
    other.reset();
    queue.drain();
    EXPECT_EQ(notified, 0);
}

// When first removes second, second stops at once, even in the notification already running;
// contrast ZDAction, where a cancelled listener still runs in the current dispatch.
TEST(ZDChangeNotifier, ListenersRunInOrderOncePerCallAndMayRemoveEachOther)
{
    ZDChangeNotifier model;
    QStringList order;
    int second = 0;
    model.addListener([&] {
        order << "first";
        model.removeListener(second);
    });
    // first reads second by reference only when it runs, which is after this assignment stores the
    // handle.
    second = model.addListener([&] { order << "second"; });
    model.addListener([&] { order << "third"; });
    model.notifyListeners();
    model.notifyListeners();
    // Both notifications stay queued until drain.
    EXPECT_TRUE(order.isEmpty());
    MicrotaskQueue::current().drain();
    EXPECT_EQ(order, (QStringList{"first", "third", "first", "third"}));
}

TEST(ZDChangeNotifier, ASecondDisposeOnlyPrintsAlreadyDisposed)
{
    // Static because qInstallMessageHandler takes a plain function pointer, so the lambda cannot
    // capture; it is cleared in case the test runs more than once in a process.
    static QStringList messages;
    messages.clear();
    auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { messages << m; });
    ZDChangeNotifier model;
    model.dispose();
    EXPECT_TRUE(messages.isEmpty());
    model.dispose();
    // The earlier handler is restored before the checks, so Qt messages from later tests go to it
    // again.
    qInstallMessageHandler(previous);
    EXPECT_EQ(messages, QStringList{"Already disposed"});
}
