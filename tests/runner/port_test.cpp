/*
 * Tests the ports that carry WorkerMessage values from other threads to a listener, and the abort
 * port whose listener runs on the sender's thread. A ReceivingPort hands out ReplyPort senders,
 * and its listener runs only when the event loop and the microtask queue are turned; the tests do
 * this through QTest::qWaitFor and settle. The cases pin down ordering against microtasks and
 * continuations, what closing drops, and what sendException and the other send helpers produce.
 */
#include "qt_printers.h"

#include "../wait_limit.h"

#include "runner/failure/programming_error.h"
#include "runner/ports/receiving_port.h"
#include "runner/ports/reply_port_extension.h"
#include "runner/worker/abort_port.h"

#include "foundation/ordering/microtask_queue.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace ReplyPortExtension;

// Lets queued events and microtasks run until nothing is left that was already queued.
void settle()
{
    // Three rounds let events posted while draining microtasks, and microtasks those events
    // schedule, also take their turn.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        MicrotaskQueue::current().drain();
    }
}

// Flattens a message to one comparable string. Plain text stays as itself, log entries get a log:
// prefix, exception events become exception, and anything else becomes other.
QString textOf(const WorkerMessage &message)
{
    if (const auto *text = std::get_if<QString>(&message))
        return *text;
    if (const auto *entry = std::get_if<ZDLogInfo>(&message))
        return QStringLiteral("log:") + entry->message();
    if (std::holds_alternative<ExceptionEvent>(message))
        return QStringLiteral("exception");
    return QStringLiteral("other");
}

// Messages from another thread arrive in order, and what handling one schedules (also what that
// schedules in turn) has run before the next is handled.
TEST(PortTest, MessagesFromAnotherThreadArriveInOrderWithMicrotasksBetween)
{
    // Each message produces three entries, so seen must reach 1500, and entries 3i to 3i+2 belong
    // to message i.
    constexpr int count = 500;
    ReceivingPort port;
    QStringList seen;
    port.listen([&](const WorkerMessage &message, qint64) {
        const QString text = std::get<QString>(message);
        seen.append(text);
        // The nested microtask must also run before the next message is handled, and the expected
        // layout checks for it.
        scheduleMicrotask([&seen, text] {
            seen.append(QStringLiteral("task ") + text);
            scheduleMicrotask([&seen, text] { seen.append(QStringLiteral("inner ") + text); });
        });
    });
    // All messages are sent and the thread is joined before the main thread turns its loop, so
    // they are all queued when handling starts.
    std::thread worker([reply = port.sendPort()] {
        for (int i = 0; i < count; ++i)
            reply.send(QString::number(i));
    });
    worker.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 3 * count; }, kWaitLimitMs));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(seen[3 * i], QString::number(i));
        ASSERT_EQ(seen[3 * i + 1], QStringLiteral("task ") + QString::number(i));
        ASSERT_EQ(seen[3 * i + 2], QStringLiteral("inner ") + QString::number(i));
    }
}

// Microtasks scheduled before the first message (a bus event fired at Start) take effect first.
TEST(PortTest, WorkQueuedBeforeTheFirstMessageRunsFirst)
{
    ReceivingPort port;
    QStringList seen;
    port.listen([&](const WorkerMessage &message, qint64) { seen.append(std::get<QString>(message)); });
    // The message is sent before the microtask is scheduled, yet the microtask must run first.
    port.sendPort().send(QStringLiteral("header"));
    scheduleMicrotask([&] { seen.append(QStringLiteral("clear")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }, kWaitLimitMs));
    EXPECT_EQ(seen, QStringList({QStringLiteral("clear"), QStringLiteral("header")}));
}

TEST(PortTest, ContinuationsRunBehindTheMessagesSentBeforeThem)
{
    ReceivingPort port;
    QStringList seen;
    port.sendPort().send(QStringLiteral("a"));  // waits until someone listens
    // runBehind queues the callback after a, which is already waiting, and before b. So
    // continuations keep their place among messages even before anyone listens.
    port.channel()->runBehind([&] { seen.append(QStringLiteral("behind")); });
    port.sendPort().send(QStringLiteral("b"));
    port.listen([&](const WorkerMessage &message, qint64) { seen.append(std::get<QString>(message)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 3; }, kWaitLimitMs));
    EXPECT_EQ(seen, QStringList({QStringLiteral("a"), QStringLiteral("behind"), QStringLiteral("b")}));
}

TEST(PortTest, AClosedPortDropsWhatIsQueuedAndWhatComesLater)
{
    ReceivingPort port;
    int handled = 0;
    // Closing from inside the handler of the second message drops the three messages still queued.
    port.listen([&](const WorkerMessage &, qint64) {
        if (++handled == 2)
            port.close();  // from inside the handler
    });
    const ReplyPort reply = port.sendPort();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(reply.send(QString::number(i)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled == 2; }, kWaitLimitMs));
    settle();
    EXPECT_EQ(handled, 2);
    // After closing, the reply port reports itself closed and refuses new messages.
    EXPECT_TRUE(reply.isClosed());
    EXPECT_FALSE(reply.send(QStringLiteral("late")));
    settle();
    EXPECT_EQ(handled, 2);
}

TEST(PortTest, AReplyPortOutlivesItsReceivingPortHarmlessly)
{
    ReplyPort reply;
    {
        ReceivingPort port;
        reply = port.sendPort();
        // This message is still queued when the receiving port is destroyed, and sending
        // afterwards just returns false.
        reply.send(QStringLiteral("queued, never handled"));
    }
    EXPECT_FALSE(reply.send(QStringLiteral("late")));
    // A default ReplyPort is attached to no receiving port and counts as closed.
    EXPECT_TRUE(ReplyPort().isClosed());
    EXPECT_FALSE(ReplyPort().send(QStringLiteral("nowhere")));
}

// What sendException sends for each kind of failure.
TEST(PortTest, SendExceptionSendsAnEventForErrorsAndLinesForTheRest)
{
    // A local capture helper that returns an empty Failure when nothing is thrown.
    const auto failureOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return Failure::capture(std::current_exception());
        }
        return Failure{};
    };
    // Errors, with or without a stack, become one exception event. A runtime error is split into
    // one log line per text line, and any other value becomes a single log line with its text.
    const struct {
        const char *name;
        Failure failure;
        QStringList expected;
    } cases[] = {
        {"error with stack", failureOf([] { throw ProgrammingError(QStringLiteral("bad index")); }),
         {QStringLiteral("exception")}},
        {"logic error", failureOf([] { throw std::out_of_range("vector"); }), {QStringLiteral("exception")}},
        {"exception", failureOf([] { throw std::runtime_error("first\nsecond"); }),
         {QStringLiteral("log:first"), QStringLiteral("log:second")}},
        {"other", failureOf([] { throw 42; }), {QStringLiteral("log:42")}},
    };
    for (const auto &c : cases) {
        ReceivingPort port;
        QStringList seen;
        port.listen([&](const WorkerMessage &message, qint64) {
            seen.append(textOf(message));
            if (const auto *entry = std::get_if<ZDLogInfo>(&message)) {
                // Every log line that sendException sends is an error and is not bold.
                EXPECT_EQ(entry->severity(), ErrorSeverity::error);
                EXPECT_FALSE(entry->bold());
            }
        });
        sendException(port.sendPort(), c.failure);
        // The test waits for the expected count and then settles, so a message sent later would
        // still show in the comparison.
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == c.expected.size(); }, kWaitLimitMs)) << c.name;
        settle();
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST(PortTest, TheSendingOperationsMakeTheirEntries)
{
    ReceivingPort port;
    QList<WorkerMessage> seen;
    port.listen([&](const WorkerMessage &message, qint64) { seen.append(message); });
    const ReplyPort reply = port.sendPort();
    // The bool passed to sendWarning makes the entry bold, and sendInfo makes a bold info entry.
    sendError(reply, QStringLiteral("e"));
    sendWarning(reply, QStringLiteral("w"), true);
    sendInfo(reply, QStringLiteral("TITLE"));
    sendBreadCrumb(reply, QStringLiteral("Stage"));
    sendProgress(reply, 2, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 5; }, kWaitLimitMs));
    const auto entry = [&](int i) { return std::get<ZDLogInfo>(seen[i]); };
    EXPECT_EQ(entry(0).severity(), ErrorSeverity::error);
    EXPECT_FALSE(entry(0).bold());
    EXPECT_EQ(entry(1).severity(), ErrorSeverity::warning);
    EXPECT_TRUE(entry(1).bold());
    EXPECT_EQ(entry(2).severity(), ErrorSeverity::info);
    EXPECT_TRUE(entry(2).bold());  // stage titles are always bold
    // The breadcrumb carries its title and no second value, and progress 2 of 3 carries the flag
    // false.
    EXPECT_EQ(std::get<BreadCrumbItem>(seen[3]), (BreadCrumbItem{QStringLiteral("Stage"), std::nullopt}));
    EXPECT_EQ(std::get<ProgressEvent>(seen[4]), (ProgressEvent{2, 3, false}));
}

// The listener runs at once on the sending thread, so it reaches a worker blocked in a request.
TEST(AbortPortTest, TheListenerRunsOnTheSendingThreadUntilThePortCloses)
{
    std::atomic<int> calls = 0;
    std::thread::id listenerThread;
    AbortPort port([&](const AbortEvent &) {
        listenerThread = std::this_thread::get_id();
        ++calls;
    });
    const AbortSendPort send = port.sendPort();
    // Send ports taken from the same AbortPort compare equal, and a default one equals neither.
    EXPECT_EQ(send, port.sendPort());
    EXPECT_FALSE(send == AbortSendPort());

    // send returns only after the listener has run, so the count is already 1 and the listener saw
    // this thread.
    EXPECT_TRUE(send.send(AbortEvent{}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listenerThread, std::this_thread::get_id());

    // From another thread, the listener runs on that thread, and after join the count is 2.
    std::thread other([&] { send.send(AbortEvent{}); });
    other.join();
    EXPECT_EQ(calls, 2);

    port.close();
    EXPECT_TRUE(send.isClosed());
    EXPECT_FALSE(send.send(AbortEvent{}));  // a finished worker's port drops it
    EXPECT_EQ(calls, 2);
}

}  // namespace
