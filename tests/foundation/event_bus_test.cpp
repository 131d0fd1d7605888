/*
 * Checks the EventBus contract through its MicrotaskQueue: fire() only queues, and handlers run
 * when the current thread's queue is drained. Delivery goes by exact event type, in firing order
 * and then subscription order. The receivers of an event are fixed when it is fired, less any that
 * are cancelled before delivery.
 */
#include "foundation/ordering/event_bus.h"
#include "foundation/ordering/microtask_queue.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {
struct BusyEvent {};
struct ProgressEvent {
    int value;
};
struct SpecialProgressEvent : ProgressEvent {};
}  // namespace

TEST(EventBus, DeliversAfterTheFiringCodeInFiringOrderByExactType)
{
    EventBus bus;
    QStringList seen;
    auto a = bus.on<ProgressEvent>([&](const ProgressEvent &e) { seen << QString("a%1").arg(e.value); });
    auto b = bus.on<BusyEvent>([&](const BusyEvent &) { seen << "busy"; });
    auto c = bus.on<ProgressEvent>([&](const ProgressEvent &e) { seen << QString("c%1").arg(e.value); });

    bus.fire(ProgressEvent{1});
    bus.fire(BusyEvent{});
    bus.fire(SpecialProgressEvent{{9}});  // a subtype is another type: nobody listens to it
    bus.fire(ProgressEvent{2});
    EXPECT_TRUE(seen.isEmpty());
    // Delivery happens here, not at fire(), which is why seen was still empty before the drain.
    MicrotaskQueue::current().drain();
    EXPECT_EQ(seen, (QStringList{"a1", "c1", "busy", "a2", "c2"}));
}

TEST(EventBus, CancelledSubscriptionsReceiveNothingMoreAndLateOnesMissEarlierEvents)
{
    EventBus bus;
    QStringList seen;
    auto keep = bus.on<ProgressEvent>([&](const ProgressEvent &e) { seen << QString("keep%1").arg(e.value); });
    auto drop = bus.on<ProgressEvent>([&](const ProgressEvent &e) { seen << QString("drop%1").arg(e.value); });
    bus.fire(ProgressEvent{1});
    drop.cancel();  // before delivery: the waiting event does not reach it either
    // This subscribes after ProgressEvent{1} was fired but before the drain, yet it gets only the
    // second event.
    auto late = bus.on<ProgressEvent>([&](const ProgressEvent &e) { seen << QString("late%1").arg(e.value); });
    // Only live subscriptions count, so this is keep and late, since drop was cancelled.
    EXPECT_EQ(bus.subscriptionCount<ProgressEvent>(), 2);
    MicrotaskQueue::current().drain();
    bus.fire(ProgressEvent{2});
    MicrotaskQueue::current().drain();
    EXPECT_EQ(seen, (QStringList{"keep1", "keep2", "late2"}));
    EXPECT_FALSE(drop.isActive());
    EXPECT_TRUE(keep.isActive());
}

TEST(EventBus, AHandlerThatFiresQueuesBehindTheCurrentEvents)
{
    EventBus bus;
    QStringList seen;
    auto s = bus.on<ProgressEvent>([&](const ProgressEvent &e) {
        seen << QString::number(e.value);
        if (e.value == 1)
            bus.fire(ProgressEvent{3});
    });
    // The nested fire from the handler of 1 lands behind 2, which was already queued, so one drain
    // delivers 1, 2, 3.
    bus.fire(ProgressEvent{1});
    bus.fire(ProgressEvent{2});
    MicrotaskQueue::current().drain();
    EXPECT_EQ(seen, (QStringList{"1", "2", "3"}));
}
