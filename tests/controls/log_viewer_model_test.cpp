/*
 * Checks that a log viewer model mirrors a log store, keeping only the newest maxItems entries in
 * arrival order, or all of them when the maximum is infinite. Entries reach the store through its
 * add and clear actions, and the helpers drain the microtask queue before any assertion so that
 * queued dispatches have reached the store and every model over it. FakeTimers give a clock the
 * tests move by hand, which drives the model's scroll debounce. QSignalSpy checks that adds and
 * clears come out as small row inserts and removals, never as resets. The lifetime tests check
 * that a destroyed model or store leaves no listener, timer or stray dispatch behind.
 */
#include "../foundation/fake_timers.h"

#include "controls/log/zd_log_viewer_model.h"

#include "foundation/ordering/microtask_queue.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <limits>

namespace {

// Passed as maxItems wherever a model must keep every entry, since no row count reaches infinity.
constexpr double kAll = std::numeric_limits<double>::infinity();

// Runs every queued microtask, so actions called before it have landed in the store and in every
// model over it.
void drain() { MicrotaskQueue::current().drain(); }

void add(ZDLogViewerStore &store, int first, int last)
{
    // Each message is its own number, and every multiple of seven (7, 14, …) is an error while the
    // rest are info, so the severity colour of a known row can be checked.
    for (int i = first; i <= last; ++i)
        store.actions.add.call(ZDLogInfo(i % 7 == 0 ? ErrorSeverity::error : ErrorSeverity::info, QString::number(i)));
    drain();
}

// Reads MessageRole for every row from top to bottom, so a whole model compares against numbers()
// in one expectation.
QStringList shown(const ZDLogViewerModel &model)
{
    QStringList messages;
    for (int row = 0; row < model.rowCount(); ++row)
        messages << model.data(model.index(row), ZDLogViewerModel::MessageRole).toString();
    return messages;
}

// numbers(151, 250) yields "151" through "250", the messages expected for that range of adds.
QStringList numbers(int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << QString::number(i);
    return list;
}

}  // namespace

TEST(ZDLogViewerModel, ShowsTheLastEntriesInArrivalOrder)
{
    FakeTimers timers;
    ZDLogViewerStore store(timers.starter());
    ZDLogViewerModel bounded(store, 100, timers.starter());
    ZDLogViewerModel all(store, kAll, timers.starter());
    add(store, 1, 250);
    // With 250 entries and a maximum of 100, the bounded model keeps 250 - 100 + 1 = 151 through
    // 250.
    EXPECT_EQ(shown(bounded), numbers(151, 250));
    EXPECT_EQ(shown(all), numbers(1, 250));

    // A model made over a filled store starts with its rows; a new maximum resets them.
    ZDLogViewerModel late(store, 3, timers.starter());
    // Built after the 250 adds with a maximum of 3, this model already holds 250 - 3 + 1 = 248
    // through 250, with no add after its construction.
    EXPECT_EQ(shown(late), numbers(248, 250));
    late.setMaxItems(kAll);
    EXPECT_EQ(late.rowCount(), 250);

    const QModelIndex seventh = all.index(6);
    // Row 6 holds message "7", which add() made an error; row 0 holds "1", an info entry, checked
    // below.
    EXPECT_EQ(all.data(seventh, ZDLogViewerModel::SeverityColorRole).value<QColor>(), QColor(0xDC, 0x35, 0x45));
    EXPECT_EQ(all.data(seventh, Qt::ForegroundRole), all.data(seventh, ZDLogViewerModel::SeverityColorRole));
    EXPECT_EQ(all.data(all.index(0), ZDLogViewerModel::SeverityColorRole).value<QColor>(), QColor(0x21, 0x96, 0xF3));
    EXPECT_EQ(all.data(seventh, ZDLogViewerModel::IdRole).toString(), all.entry(6).id());
    // Row 250 is one past the last row (0 to 249), so data returns an invalid QVariant rather than
    // failing.
    EXPECT_FALSE(all.data(all.index(250), Qt::DisplayRole).isValid());
    // A negative maximum is rejected in the constructor itself.
    EXPECT_THROW(ZDLogViewerModel(store, -1, timers.starter()), std::invalid_argument);
}

TEST(ZDLogViewerModel, FollowsAddsAndClearsWithSmallChanges)
{
    FakeTimers timers;
    ZDLogViewerStore store(timers.starter());
    ZDLogViewerModel bounded(store, 3, timers.starter());
    ZDLogViewerModel all(store, kAll, timers.starter());
    add(store, 1, 3);

    QSignalSpy boundedInserted(&bounded, &QAbstractItemModel::rowsInserted);
    QSignalSpy boundedRemoved(&bounded, &QAbstractItemModel::rowsRemoved);
    QSignalSpy allInserted(&all, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&bounded, &QAbstractItemModel::modelReset);
    // The bounded model is full at 3, so a fourth entry must come out as one removal of row 0 and
    // one insertion at row 2; spy arguments are parent, first and last.
    add(store, 4, 4);
    ASSERT_EQ(boundedRemoved.size(), 1);
    EXPECT_EQ(boundedRemoved.at(0).at(1).toInt(), 0);  // the oldest row goes
    EXPECT_EQ(boundedRemoved.at(0).at(2).toInt(), 0);
    ASSERT_EQ(boundedInserted.size(), 1);
    EXPECT_EQ(boundedInserted.at(0).at(1).toInt(), 2);  // the new one comes at the end
    ASSERT_EQ(allInserted.size(), 1);
    // The unbounded model only appends, so its insertion lands at row 3.
    EXPECT_EQ(allInserted.at(0).at(1).toInt(), 3);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(shown(bounded), numbers(2, 4));

    QSignalSpy allRemoved(&all, &QAbstractItemModel::rowsRemoved);
    store.actions.clear.call();
    drain();
    EXPECT_EQ(all.rowCount(), 0);
    EXPECT_EQ(bounded.rowCount(), 0);
    ASSERT_EQ(allRemoved.size(), 1);
    // Clearing four rows gives a single rowsRemoved covering first 0 to last 3.
    EXPECT_EQ(allRemoved.at(0).at(2).toInt(), 3);  // rows 0 to 3 in one change
    add(store, 5, 5);
    EXPECT_EQ(shown(bounded), QStringList{"5"});
    // Neither the clear nor the add after it reset the bounded model.
    EXPECT_EQ(resets.size(), 0);
}

TEST(ZDLogViewerModel, ABurstGivesOneScrollAfterTheDebounce)
{
    FakeTimers timers;
    ZDLogViewerStore store(timers.starter());
    ZDLogViewerModel bounded(store, 100, timers.starter());
    ZDLogViewerModel all(store, kAll, timers.starter());
    QSignalSpy scrolls(&bounded, &ZDLogViewerModel::scrollToBottomRequested);
    QSignalSpy unboundedScrolls(&all, &ZDLogViewerModel::scrollToBottomRequested);

    // Entries arrive at 0, 10, …, 90 ms; the scroll waits 150 ms after the last one, so it is
    // still pending at 239 ms and fires once at 240 ms.
    for (int i = 0; i < 10; ++i) {  // ten entries within 90 ms
        timers.advanceTo(i * 10);
        add(store, i, i);
    }
    timers.advanceTo(90 + 149);
    EXPECT_EQ(scrolls.size(), 0);
    EXPECT_TRUE(bounded.scrollPending());
    timers.advanceTo(90 + 150);
    EXPECT_EQ(scrolls.size(), 1);
    EXPECT_FALSE(bounded.scrollPending());
    timers.advanceTo(2000);
    EXPECT_EQ(scrolls.size(), 1);
    EXPECT_EQ(unboundedScrolls.size(), 0);  // an unbounded view never scrolls by itself
    EXPECT_FALSE(all.scrollPending());
}

TEST(ZDLogViewerModel, DestroyedWithinTheWindowLeavesNoTimerOrListener)
{
    FakeTimers timers;
    ZDLogViewerStore store(timers.starter());
    // The store listens to its own add action; this baseline keeps the counts below independent of
    // how many listeners that is.
    const int storeOwnListeners = store.actions.add.listenerCount();
    auto *model = new ZDLogViewerModel(store, 100, timers.starter());
    QSignalSpy scrolls(model, &ZDLogViewerModel::scrollToBottomRequested);
    // The model adds exactly one listener to add; on clear the store has one of its own and the
    // model one more.
    EXPECT_EQ(store.actions.add.listenerCount(), storeOwnListeners + 1);
    EXPECT_EQ(store.actions.clear.listenerCount(), 1 + 1);

    add(store, 1, 1);
    timers.advanceTo(100);
    // Taken while the model's debounce timer runs after the entry added at 0 ms.
    const int pendingBefore = timers.pending();
    // A dispatch already queued when the model goes away must not reach it.
    store.actions.add.call(ZDLogInfo(ErrorSeverity::info, "queued"));
    delete model;
    drain();
    EXPECT_EQ(store.actions.add.listenerCount(), storeOwnListeners);
    EXPECT_EQ(store.actions.clear.listenerCount(), 1);
    // Deleting the model cancels its debounce timer, leaving one fewer pending.
    EXPECT_EQ(timers.pending(), pendingBefore - 1);
    timers.advanceTo(1000);
    EXPECT_EQ(scrolls.size(), 0);
}

TEST(ZDLogViewerModel, OutlivingItsStoreIsHarmless)
{
    FakeTimers timers;
    // Held in a unique_ptr so the store can be destroyed while the model still exists.
    auto store = std::make_unique<ZDLogViewerStore>(timers.starter());
    ZDLogViewerModel model(*store, kAll, timers.starter());
    add(*store, 1, 2);
    // Queued before the store is destroyed, and drained only afterwards.
    store->actions.add.call(ZDLogInfo(ErrorSeverity::info, "late"));
    store.reset();
    drain();
    // The late dispatch finds the store gone: no rows are left to show, nothing is read.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.data(model.index(0), Qt::DisplayRole).isValid());
}
