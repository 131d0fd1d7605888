/*
 * Checks ZDAction, which passes a value to its listeners through the microtask queue. call and
 * post each queue one microtask per listener and run nothing at once; call also returns a QFuture
 * that finishes when that dispatch's listeners have run, or at once if there are none. listen
 * returns a ZDActionSubscription whose cancel removes the listener. A throwing listener does not
 * stop the others: each failure goes to UncaughtErrorHandler, and the future fails with the first.
 */
#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/state/zd_action.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

TEST(ZDAction, EachListenerRunsInAMicrotaskOfItsOwnInOrder)
{
    ZDAction<int> action;
    QStringList seen;
    action.listen([&](const int &v) { seen << QString("a%1").arg(v); });
    action.listen([&](const int &v) {
        seen << QString("b%1").arg(v);
        scheduleMicrotask([&] { seen << "scheduled by b"; });
    });
    action.listen([&](const int &v) { seen << QString("c%1").arg(v); });
    // Nine listener microtasks are queued before drain, so the three tasks b schedules while
    // running land behind them.
    QFuture<void> first = action.call(1);
    action.call(2);
    action.post(3);  // the same dispatch, without a future
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(first.isFinished());
    MicrotaskQueue::current().drain();
    // One microtask per listener: what b schedules runs after the listeners already queued.
    EXPECT_EQ(seen, (QStringList{"a1", "b1", "c1", "a2", "b2", "c2", "a3", "b3", "c3", "scheduled by b",
                                 "scheduled by b", "scheduled by b"}));
    EXPECT_TRUE(first.isFinished());
}

TEST(ZDAction, WithoutListenersTheCallIsCompleteAtOnce)
{
    ZDAction<> action;
    QFuture<void> f = action.call();
    EXPECT_TRUE(f.isFinished());
    EXPECT_TRUE(MicrotaskQueue::current().isEmpty());
}

TEST(ZDAction, CancellingInsideAListenerKeepsTheCurrentDispatch)
{
    ZDAction<> action;
    QStringList seen;
    // Declared before the first listener so that listener can cancel it through the reference.
    ZDActionSubscription second;
    action.listen([&] {
        seen << "first";
        second.cancel();
    });
    second = action.listen([&] { seen << "second"; });
    action.call();
    MicrotaskQueue::current().drain();
    action.call();
    MicrotaskQueue::current().drain();
    // second still runs in the dispatch during which it was cancelled, and not in later ones.
    EXPECT_EQ(seen, (QStringList{"first", "second", "first"}));
    EXPECT_EQ(action.listenerCount(), 1);
    second.cancel();  // gone already: nothing happens
    EXPECT_EQ(action.listenerCount(), 1);
}

TEST(ZDAction, TheFutureFailsWithTheFirstFailureAfterAllListenersRanAndEachFailureIsReported)
{
    QStringList reported;
    UncaughtErrorHandler::set([&](std::exception_ptr e) { reported << UncaughtErrorHandler::describe(e); });
    ZDAction<int> action;
    int ran = 0;
    action.listen([&](const int &) { ++ran; throw std::runtime_error("first"); });
    action.listen([&](const int &) { ++ran; throw std::logic_error("second"); });
    action.listen([&](const int &) { ++ran; });
    QFuture<void> f = action.call(0);
    MicrotaskQueue::current().drain();
    EXPECT_EQ(ran, 3);
    ASSERT_TRUE(f.isFinished());
    try {
        // waitForFinished rethrows the failure the future holds, which is the first listener's.
        f.waitForFinished();
        FAIL() << "the failure was not passed on";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "first");
    }
    // Each failure once, also when nobody looks at the future.
    EXPECT_EQ(reported, (QStringList{"first", "second"}));
    // Each later call reports the same failures again.
    action.call(1);
    MicrotaskQueue::current().drain();
    EXPECT_EQ(reported, (QStringList{"first", "second", "first", "second"}));
    action.post(2);  // no future to carry them: reported all the same
    MicrotaskQueue::current().drain();
    UncaughtErrorHandler::set({});
    EXPECT_EQ(ran, 9);
    EXPECT_EQ(reported, (QStringList{"first", "second", "first", "second", "first", "second"}));
}
