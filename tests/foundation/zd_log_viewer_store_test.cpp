/*
 * Exercises the log viewer store, whose add and clear actions only take effect when the microtask
 * queue drains, so every test calls drain() before reading. fetchAll returns the newest entries,
 * the severity queries filter them, and at/size read by position. writeToFile and fileText turn a
 * list into UTF-8 lines. entryBlocks gives a snapshot that stays readable while the store changes.
 * changes() is a stream whose notifications are throttled on the timers passed to the store.
 */
#include "fake_timers.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/runlog/zd_log_viewer_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
// Collects each entry's message in order, so lists of entries can be compared as plain strings.
QStringList messages(const QList<ZDLogInfo> &entries)
{
    QStringList result;
    for (const ZDLogInfo &e : entries)
        result << e.message();
    return result;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unopenable file yields a marker instead of empty bytes, so a missing file can never match
    // an expected empty text.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Runs every queued microtask now; store actions are applied only at this point.
void drain() { MicrotaskQueue::current().drain(); }
}  // namespace

TEST(ZDLogInfo, TakesAnIdAndTheLocalTimeWhenMade)
{
    const ZDLogInfo a(ErrorSeverity::warning, "Row 3: no such file", true);
    const ZDLogInfo b(ErrorSeverity::info, "Start");
    EXPECT_NE(a.id(), b.id());
    // 36 characters is the hyphenated text form of a UUID.
    EXPECT_EQ(a.id().size(), 36);
    EXPECT_EQ(a.id()[14], QChar('1'));  // version 1
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$").match(a.time()).hasMatch())
        << a.time().toStdString();
    EXPECT_TRUE(a.bold());
    EXPECT_FALSE(b.bold());
    // The text form is the time, two spaces and the message; bold does not appear in it.
    EXPECT_EQ(a.toString(), a.time() + "  Row 3: no such file");
}

TEST(ZDLogViewerStore, ActionsTakeEffectAfterTheDispatchingCodeInOrder)
{
    ZDLogViewerStore store;
    QStringList seenByLaterListener;
    // The listener reads the whole store each time an add is handled, which records what the store
    // held at that moment.
    store.actions.add.listen([&](const ZDLogInfo &) { seenByLaterListener << messages(store.fetchAll()).join(","); });
    store.actions.add.call(ZDLogInfo(ErrorSeverity::info, "first"));
    store.actions.clear.call();
    store.actions.add.call(ZDLogInfo(ErrorSeverity::info, "second"));
    // All three calls are still queued. At drain they run in call order, so clear removes "first"
    // and only "second" remains.
    EXPECT_TRUE(store.isEmpty());
    drain();
    EXPECT_EQ(messages(store.fetchAll()), QStringList{"second"});
    // The store's own handler runs first, so a later listener finds the entry already added.
    EXPECT_EQ(seenByLaterListener, (QStringList{"first", "second"}));
}

TEST(ZDLogViewerStore, FetchAllAndTheSeverityQueries)
{
    ZDLogViewerStore store;
    const ErrorSeverity kinds[] = {ErrorSeverity::info, ErrorSeverity::warning, ErrorSeverity::ok,
                                   ErrorSeverity::warning, ErrorSeverity::info};
    int n = 0;
    for (ErrorSeverity s : kinds)
        store.actions.add.call(ZDLogInfo(s, QString::number(++n)));
    drain();
    // fetchAll(n) gives the last n entries in their original order; a fractional count is
    // truncated, so 2.9 acts as 2.
    EXPECT_EQ(messages(store.fetchAll(2)), (QStringList{"4", "5"}));
    EXPECT_EQ(messages(store.fetchAll(2.9)), (QStringList{"4", "5"}));
    EXPECT_TRUE(store.fetchAll(0).isEmpty());
    EXPECT_EQ(store.fetchAll(std::numeric_limits<double>::infinity()).size(), 5);
    // NaN, like infinity or any count at or above the size, gives every entry.
    EXPECT_EQ(store.fetchAll(std::nan("")).size(), 5);
    EXPECT_EQ(store.fetchAll(99).size(), 5);
    EXPECT_EQ(store.fetchAll(1e300).size(), 5);  // beyond the size type, without overflow
    // A negative finite count throws, even -0.5, which would truncate to zero.
    EXPECT_THROW(store.fetchAll(-1), std::out_of_range);
    EXPECT_THROW(store.fetchAll(-0.5), std::out_of_range);
    EXPECT_EQ(store.fetchAll(-std::numeric_limits<double>::infinity()).size(), 5);  // infinite: no limit

    EXPECT_FALSE(store.hasErrors());
    EXPECT_TRUE(store.errors().isEmpty());
    EXPECT_TRUE(store.hasWarnings());
    // warnings() keeps insertion order; entries 2 and 4 were warnings, and the ok entry 3 is not
    // counted.
    EXPECT_EQ(messages(store.warnings()), (QStringList{"2", "4"}));
    store.actions.add.call(ZDLogInfo(ErrorSeverity::error, "6"));
    drain();
    EXPECT_TRUE(store.hasErrors());
    EXPECT_EQ(messages(store.errors()), QStringList{"6"});
}

// Entries are made on several threads and handled later: one made earlier than the entry above it
// takes that entry's time (and keeps its id); a cleared log starts afresh.
TEST(ZDLogViewerStore, AnEntryNeverShowsAnEarlierTimeThanTheOneAboveIt)
{
    // t ends at 40.940. The title is made 8 ms earlier (40.932) but added after dot, so the store
    // shows it at 40.940 with its own id, and the entry at t + 5 shows 40.945.
    const qint64 t = QDateTime(QDate(2024, 5, 6), QTime(18, 57, 40, 940)).toMSecsSinceEpoch();
    const ZDLogInfo dot(ErrorSeverity::info, ".", false, t);
    const ZDLogInfo title(ErrorSeverity::info, "COLLECT", true, t - 8);
    EXPECT_EQ(title.millisecondsSinceEpoch(), t - 8);
    EXPECT_EQ(title.time(), "2024-05-06 18:57:40.932");
    ZDLogViewerStore store;
    store.actions.add.call(dot);
    store.actions.add.call(title);
    store.actions.add.call(ZDLogInfo(ErrorSeverity::info, "later", false, t + 5));
    drain();
    ASSERT_EQ(store.size(), 3);
    EXPECT_EQ(store.at(1).millisecondsSinceEpoch(), t);
    EXPECT_EQ(store.at(1).time(), "2024-05-06 18:57:40.940");
    EXPECT_EQ(store.at(1).id(), title.id());
    EXPECT_EQ(store.at(2).time(), "2024-05-06 18:57:40.945");

    store.actions.clear.call();
    store.actions.add.call(title);
    drain();
    // After a clear there is no entry above, so the same title keeps its own earlier time.
    EXPECT_EQ(store.at(0).millisecondsSinceEpoch(), t - 8);
}

TEST(ZDLogViewerStore, WritesTheRunLogFileExactly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("orders.log");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is longer than what will be written, so a write that did not truncate
        // would leave a tail and fail the byte comparison.
        old.write("an older and much longer run log that must disappear completely\n");
    }
    ZDLogViewerStore store;
    const ZDLogInfo a(ErrorSeverity::info, "a");
    const ZDLogInfo b(ErrorSeverity::error, "b: Bestelhoeveelheid ≥ 10\nsecond line");
    store.actions.add.call(a);
    store.actions.add.call(b);
    drain();
    QString error;
    ASSERT_TRUE(store.writeToFile(path, &error)) << error.toStdString();
    // Each entry becomes its time, two spaces, the message and a line feed in UTF-8; a line break
    // inside a message is written as it stands.
    const QByteArray expected = a.time().toUtf8() + "  a\n" + b.time().toUtf8()
                                + "  b: Bestelhoeveelheid \xE2\x89\xA5 10\nsecond line\n";
    EXPECT_EQ(readAll(path), expected);
}

// The file's text is made in one go from the store's list and a run's end lines: it must read
// exactly as every entry's text form and a line feed would, whatever the messages hold.
TEST(ZDLogViewerStore, TheFileTextIsEveryEntrysTextFormAndALineFeed)
{
    // The expectation uses toUtf8 on the same text, so fileText must match Qt's own conversion of
    // the half pair.
    const QString loneHigh(QChar(0xD83D));  // half of a pair, as a cut text may end
    const QList<ZDLogInfo> entries = {
        ZDLogInfo(ErrorSeverity::info, ""),
        ZDLogInfo(ErrorSeverity::ok, QStringLiteral("Øresund ½ € \U0001F600 done")),
        ZDLogInfo(ErrorSeverity::warning, QStringLiteral("ends in half a pair ") + loneHigh),
        ZDLogInfo(ErrorSeverity::error, QStringLiteral("two\nlines"), true),
    };
    const QList<ZDLogInfo> end = {ZDLogInfo(ErrorSeverity::info, loneHigh + QStringLiteral("starts with one"))};
    QByteArray expected;
    for (const ZDLogInfo &e : entries + end)
        expected += (e.toString() + QLatin1Char('\n')).toUtf8();
    // The end list follows the entries; two empty lists give empty bytes.
    EXPECT_EQ(ZDLogViewerStore::fileText(entries, end), expected);
    EXPECT_EQ(ZDLogViewerStore::fileText({}, {}), QByteArray());
}

TEST(ZDLogViewerStore, ALongLogTakenAsBlocksStaysAsItWasWhileTheStoreGoesOn)
{
    // More entries than one block holds, so that every query crosses blocks.
    constexpr int kEntries = 9000;
    ZDLogViewerStore store;
    // Entries 999, 1999 and so on up to 8999 are errors: nine errors and no warnings.
    for (int i = 0; i < kEntries; ++i)
        store.actions.add.call(
            ZDLogInfo(i % 1000 == 999 ? ErrorSeverity::error : ErrorSeverity::info, QString::number(i)));
    drain();
    ASSERT_EQ(store.size(), kEntries);
    EXPECT_EQ(store.at(0).message(), "0");
    // Reads at the start, deep inside and at the end check that position lookup finds the right
    // entry wherever it sits.
    EXPECT_EQ(store.at(4096).message(), "4096");
    EXPECT_EQ(store.at(kEntries - 1).message(), "8999");
    const QList<ZDLogInfo> all = store.fetchAll();
    ASSERT_EQ(all.size(), kEntries);
    for (int i = 0; i < kEntries; ++i)
        ASSERT_EQ(all.at(i).message(), QString::number(i)) << i;
    // 4100.5 truncates to 4100, the same as the last 4100 entries of the full list.
    EXPECT_EQ(messages(store.fetchAll(4100.5)), messages(all.mid(kEntries - 4100)));
    EXPECT_EQ(store.errors().size(), 9);
    EXPECT_TRUE(store.hasErrors());
    EXPECT_FALSE(store.hasWarnings());

    // What was taken keeps its entries through the adds and the clear that follow.
    const ZDLogViewerStore::EntryBlocks taken = store.entryBlocks();
    const QList<ZDLogInfo> end{ZDLogInfo(ErrorSeverity::info, "end")};
    store.actions.add.call(ZDLogInfo(ErrorSeverity::warning, "after"));
    drain();
    EXPECT_EQ(store.size(), kEntries + 1);
    EXPECT_EQ(store.at(kEntries).message(), "after");
    EXPECT_TRUE(store.hasWarnings());
    store.actions.clear.call();
    drain();
    EXPECT_TRUE(store.isEmpty());
    EXPECT_EQ(store.size(), 0);
    // The snapshot taken before the add and the clear still gives the same file text as the full
    // list fetched earlier.
    EXPECT_EQ(ZDLogViewerStore::fileTextOfBlocks(taken, end), ZDLogViewerStore::fileText(all, end));
}

TEST(ZDLogViewerStore, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ZDLogViewerStore store;
    store.actions.add.call(ZDLogInfo(ErrorSeverity::info, "a"));
    drain();
    // Two paths that cannot be written: one under folders that do not exist, and the temporary
    // directory itself, which is a folder.
    for (const QString &path : {dir.filePath("missing/folder/orders.log"), dir.path()}) {
        QString error;
        EXPECT_FALSE(store.writeToFile(path, &error)) << path.toStdString();
        EXPECT_TRUE(error.startsWith("The run log could not be written to " + path + ": ")) << error.toStdString();
    }
    // The failed writes leave nothing behind: no folders are created and no partial file remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

TEST(ZDLogViewerStore, TheChangeStreamIsThrottledAndKeepsNothingWithoutListeners)
{
    FakeTimers timers;
    // The store's throttle runs on fake timers, so time moves only through advanceTo.
    ZDLogViewerStore store(timers.starter());
    // This change comes before any listener; the count still being 0 after listen shows it was not
    // kept for later.
    store.actions.add.call(ZDLogInfo(ErrorSeverity::info, "before anyone listens"));
    drain();
    int changes = 0;
    auto subscription = store.changes().listen([&](ZDStore *const &s) {
        EXPECT_EQ(s, &store);
        ++changes;
    });
    EXPECT_EQ(changes, 0);
    for (int i = 0; i < 5; ++i)
        store.actions.add.call(ZDLogInfo(ErrorSeverity::info, QString::number(i)));
    drain();
    // Five adds handled in one drain give one change at once; the rest are merged into one more
    // change when the window ends at 100.
    EXPECT_EQ(changes, 1);
    timers.advanceTo(100);
    EXPECT_EQ(changes, 2);
    subscription.cancel();
}
