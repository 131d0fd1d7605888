/*
 * Tests LocalEventBus, whose subscriptions are pairs of an object and a member function, each
 * stored once. Firing only queues delivery on the thread's MicrotaskQueue, so handlers run when
 * deliver drains that queue or when the event loop runs. The fixture raises the bus logger to all
 * levels and collects its records in lines, so tests can count log messages by their text;
 * TearDown removes that listener and clears the level again. Further tests pin delivery order
 * across event types, the dropping of pending deliveries on disconnect or bus destruction, and the
 * payload of info events.
 */
#include "backend/bus/local_event_bus.h"
#include "backend/bus/simple_info_event.h"
#include "foundation/logging/logger.h"
#include "foundation/ordering/microtask_queue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

namespace {

class Listener {
public:
    void onIn(const UserLoggedInEvent &) { ++in; }
    void onInAgain(const UserLoggedInEvent &) { ++inAgain; }
    void onOut(const UserLoggedOutEvent &) { ++out; }
    int in = 0, inAgain = 0, out = 0;
};

class LocalEventBusTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every level is needed because the listener count lines the tests look for are logged at
        // FINEST.
        Logger::get(QStringLiteral("LocalEventBus")).setLevel(LogLevel::ALL);
        // The handle is kept so TearDown can remove this listener, whose lambda captures the
        // fixture.
        m_handle = Logger::addListener([this](const LogRecord &r) {
            // Only the bus logger's records are kept, each as level name, a space and the message,
            // for example the FINEST listener count line checked below.
            if (r.loggerName == QStringLiteral("LocalEventBus"))
                lines << QString::fromLatin1(r.level.name) + QStringLiteral(" ") + r.message;
        });
    }
    void TearDown() override
    {
        Logger::removeListener(m_handle);
        Logger::get(QStringLiteral("LocalEventBus")).setLevel(std::nullopt);
    }
    // Runs every delivery queued so far on this thread; outside this call, handlers run only from
    // the event loop.
    static void deliver() { MicrotaskQueue::current().drain(); }
    int count(const QString &start) const
    {
        // Counts lines that contain the text anywhere, not only lines that begin with it.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(start); }));
    }

    LocalEventBus bus;
    QStringList lines;
    int m_handle = 0;
};

TEST_F(LocalEventBusTest, DeliveryIsLaterAndByEventType)
{
    Listener a;
    bus.userEventHandling().OnUserLoggedIn(&a, &Listener::onIn);
    bus.userEventHandling().OnUserLoggedOut(&a, &Listener::onOut);
    bus.userEventHandling().FireUserLoggedIn();
    EXPECT_EQ(a.in, 0);  // not while fire runs
    Listener late;
    bus.userEventHandling().OnUserLoggedIn(&late, &Listener::onIn);
    deliver();
    EXPECT_EQ(a.in, 1);
    EXPECT_EQ(a.out, 0);
    EXPECT_EQ(late.in, 0);  // subscribed after the fire
    bus.fire(UserLoggedOutEvent{});
    deliver();
    EXPECT_EQ(a.out, 1);
}

TEST_F(LocalEventBusTest, SamePairTwiceKeepsOneSubscription)
{
    Listener a;
    bus.userEventHandling().OnUserLoggedIn(&a, &Listener::onIn);
    bus.userEventHandling().OnUserLoggedIn(&a, &Listener::onIn);
    EXPECT_EQ(count(QStringLiteral("already listens to")), 1);
    // subscriptionCount counts stored pairs, so the repeated pair still counts once.
    EXPECT_EQ(bus.subscriptionCount(), 1);
    bus.userEventHandling().FireUserLoggedIn();
    deliver();
    // A single delivery shows that the second subscription was not stored beside the first.
    EXPECT_EQ(a.in, 1);
}

TEST_F(LocalEventBusTest, EveryPairIsItsOwnSubscription)
{
    Listener a, b;
    bus.userEventHandling().OnUserLoggedIn(&a, &Listener::onIn);
    // The same object with another member function is a new pair, and so is the same function on
    // another object, giving three subscriptions.
    bus.userEventHandling().OnUserLoggedIn(&a, &Listener::onInAgain);
    bus.userEventHandling().OnUserLoggedIn(&b, &Listener::onIn);
    EXPECT_EQ(count(QStringLiteral("already listens to")), 0);
    EXPECT_EQ(bus.subscriptionCount(), 3);

    bus.disconnect(&a, &Listener::onIn);  // ends only that pair
    bus.userEventHandling().FireUserLoggedIn();
    deliver();
    EXPECT_EQ(a.in, 0);
    EXPECT_EQ(a.inAgain, 1);
    EXPECT_EQ(b.in, 1);
}

TEST_F(LocalEventBusTest, DisconnectEndsDeliveryAndLogsTheCount)
{
    Listener a, never;
    bus.userEventHandling().OnUserLoggedIn(&a, &Listener::onIn);
    bus.userEventHandling().FireUserLoggedIn();
    bus.disconnect(&a, &Listener::onIn);  // also drops the event already on its way
    deliver();
    EXPECT_EQ(a.in, 0);
    // A disconnect logs the cancellation and then the remaining count at FINEST.
    EXPECT_EQ(count(QStringLiteral("## Cancelling listener for ")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("FINEST ## listener count: 0")));

    lines.clear();
    // Disconnecting a pair that was never subscribed does not fail; it logs that nothing was
    // stored and still reports the count.
    bus.disconnect(&never, &Listener::onOut);
    EXPECT_EQ(count(QStringLiteral("## No handler stored for ")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("FINEST ## listener count: 0")));
}

// Events reach their handlers in firing order, also across event types, and an event fired
// from a handler comes after the ones already fired.
class OrderListener {
public:
    explicit OrderListener(LocalApiEventBus &bus) : m_bus(bus) {}
    void onIn(const UserLoggedInEvent &)
    {
        order << QStringLiteral("in");
        // Fires only on the first call, so the later login event does not fire another logout.
        if (order.size() == 1)
            m_bus.fire(UserLoggedOutEvent{});
    }
    void onOut(const UserLoggedOutEvent &) { order << QStringLiteral("out"); }
    void onMail(const MailQueueEvent &) { order << QStringLiteral("mail"); }
    QStringList order;

private:
    LocalApiEventBus &m_bus;
};

TEST_F(LocalEventBusTest, HandlersRunInFiringOrder)
{
    OrderListener a(bus);
    bus.userEventHandling().OnUserLoggedIn(&a, &OrderListener::onIn);
    bus.userEventHandling().OnUserLoggedOut(&a, &OrderListener::onOut);
    bus.mailQueueEventHandling().OnMailQueue(&a, &OrderListener::onMail);
    bus.userEventHandling().FireUserLoggedIn();
    bus.fire(MailQueueEvent{});
    bus.userEventHandling().FireUserLoggedIn();
    EXPECT_TRUE(a.order.isEmpty());
    deliver();
    // Trace: the queue holds in, mail, in; the first in handler appends out behind them, giving
    // in, mail, in, out.
    EXPECT_EQ(a.order, QStringList({"in", "mail", "in", "out"}));
}

// Without an explicit drain, the thread's event loop delivers.
TEST_F(LocalEventBusTest, RunningLoopDelivers)
{
    Listener a;
    bus.userEventHandling().OnUserLoggedIn(&a, &Listener::onIn);
    bus.userEventHandling().FireUserLoggedIn();
    EXPECT_EQ(a.in, 0);
    // The five-second deadline stops the loop from spinning forever if nothing delivers; each
    // processEvents call waits at most 50 ms for events.
    QDeadlineTimer guard(5000);
    while (a.in == 0 && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(a.in, 1);
}

// Deliveries still waiting when the bus goes away reach nobody.
TEST_F(LocalEventBusTest, PendingDeliveryDiesWithTheBus)
{
    Listener a;
    {
        LocalEventBus shortLived;
        shortLived.userEventHandling().OnUserLoggedIn(&a, &Listener::onIn);
        shortLived.userEventHandling().FireUserLoggedIn();
    }
    // The short-lived bus was destroyed at the end of the block, so draining must find nothing for
    // a.
    deliver();
    EXPECT_EQ(a.in, 0);
}

class InfoListener {
public:
    void onInfo(const SimpleInfoEvent &event) { messages << event.message; }
    QStringList messages;
};

// Nothing in the program listens to info events; a bus that opens its connect for the test does.
class OpenBus : public LocalEventBus {
public:
    using LocalApiEventBus::connect;
};

TEST_F(LocalEventBusTest, InfoEventCarriesItsMessage)
{
    // This local bus hides the fixture's bus member for the rest of the test.
    OpenBus bus;
    InfoListener listener;
    // connect is reachable only through OpenBus, whose using-declaration makes it public.
    bus.connect(&listener, &InfoListener::onInfo);
    bus.errorEventHandling().FireInfo(QStringLiteral("A new password is on its way"));
    deliver();
    // The text given to FireInfo arrives unchanged as the event's message.
    EXPECT_EQ(listener.messages, QStringList({"A new password is on its way"}));
}

}  // namespace
