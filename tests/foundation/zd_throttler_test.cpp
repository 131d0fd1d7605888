#include "fake_timers.h"
#include "foundation/state/zd_debouncer.h"
#include "foundation/state/zd_stream_controller.h"
#include "foundation/state/zd_throttler.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace std::chrono_literals;

namespace {
struct Harness {
    FakeTimers timers;
    ZDStreamController<int> input;
    QStringList out;
    ZDStreamSubscription subscription;

    void listen(const ZDStream<int> &s)
    {
        subscription = s.listen([this](const int &v) { out << QString("%1@%2").arg(v).arg(timers.now()); },
                                [this](std::exception_ptr) { out << QString("error@%1").arg(timers.now()); },
                                [this] { out << QString("done@%1").arg(timers.now()); });
    }
    void at(long long time, int value)
    {
        timers.advanceTo(time);
        input.add(value);
    }
};
}  // namespace

TEST(ZDThrottler, FirstValueAtOnceLastHeldValueAtTheWindowsEnd)
{
    Harness h;
    ZDThrottler<int> throttler(100ms, true, true, h.timers.starter());
    h.listen(throttler.bind(h.input.stream()));
    h.at(0, 1);
    h.at(30, 2);
    h.at(60, 3);
    h.at(101, 4);  // 1 ms after the window (and its output) ended: a new window, passes at once
    h.at(130, 5);  // held until that window ends
    h.at(400, 6);  // a lone value passes at once, nothing follows at its window's end
    h.timers.advanceTo(1000);
    EXPECT_EQ(h.out, (QStringList{"1@0", "3@100", "4@101", "5@201", "6@400"}));
}

TEST(ZDThrottler, InputEndingInsideAWindowPassesTheHeldValueThenCloses)
{
    Harness h;
    ZDThrottler<int> throttler(100ms, true, true, h.timers.starter());
    h.listen(throttler.bind(h.input.stream()));
    h.at(0, 1);
    h.at(50, 2);
    h.input.close();
    EXPECT_EQ(h.out, QStringList{"1@0"});
    h.timers.advanceTo(500);
    EXPECT_EQ(h.out, (QStringList{"1@0", "2@100", "done@100"}));

    Harness outside;
    outside.listen(throttler.bind(outside.input.stream()));
    outside.input.close();  // no window open: the output closes at once
    EXPECT_EQ(outside.out, QStringList{"done@0"});
}

TEST(ZDThrottler, NothingHappensBeforeListeningAndCancellingReachesTheInput)
{
    Harness h;
    ZDThrottler<int> throttler(100ms, true, true, h.timers.starter());
    ZDStream<int> bound = throttler.bind(h.input.stream());
    EXPECT_FALSE(h.input.hasListener());
    h.listen(bound);
    EXPECT_TRUE(h.input.hasListener());
    h.at(0, 1);
    h.at(10, 2);
    h.subscription.cancel();
    EXPECT_FALSE(h.input.hasListener());
    h.timers.advanceTo(500);
    EXPECT_EQ(h.out, QStringList{"1@0"});
    EXPECT_EQ(h.timers.pending(), 0);
}

TEST(ZDThrottler, APausedOutputGetsWhatTheWindowPassedWhenItResumes)
{
    Harness h;
    ZDThrottler<int> throttler(100ms, true, true, h.timers.starter());
    h.listen(throttler.bind(h.input.stream()));
    h.at(0, 1);
    h.at(30, 2);
    h.timers.advanceTo(50);
    h.subscription.pause();
    h.at(60, 3);  // held by the paused input
    h.input.close();
    h.input.add(4);  // after the end: never delivered
    h.timers.advanceTo(150);
    EXPECT_EQ(h.out, QStringList{"1@0"});
    h.subscription.resume();
    h.timers.advanceTo(400);
    // In order: the value the window passed while paused, the one the input held (a new window
    // opens at the resume), and the end when that window ends.
    EXPECT_EQ(h.out, (QStringList{"1@0", "2@150", "3@150", "done@250"}));

    // Cancelled while an error waits for the resume: nothing is delivered and nothing is kept.
    Harness cancelled;
    cancelled.listen(throttler.bind(cancelled.input.stream()));
    cancelled.at(0, 1);
    cancelled.subscription.pause();
    cancelled.input.addError(std::make_exception_ptr(std::runtime_error("x")));
    cancelled.subscription.cancel();
    cancelled.subscription.resume();
    cancelled.timers.advanceTo(500);
    EXPECT_EQ(cancelled.out, QStringList{"1@0"});
    EXPECT_FALSE(cancelled.input.hasListener());
}

TEST(ZDThrottler, ErrorsPassAndCancelOnErrorClosesTheWindow)
{
    Harness h;
    ZDThrottler<int> throttler(100ms, true, true, h.timers.starter());
    h.subscription = throttler.bind(h.input.stream())
                         .listen([&](const int &v) { h.out << QString::number(v); },
                                 [&](std::exception_ptr) { h.out << "error"; }, {}, true);
    h.at(0, 1);
    h.at(10, 2);
    h.input.addError(std::make_exception_ptr(std::runtime_error("x")));
    h.timers.advanceTo(500);
    EXPECT_EQ(h.out, (QStringList{"1", "error"}));
    EXPECT_FALSE(h.input.hasListener());
}

TEST(ZDDebouncer, WithoutMaxWaitEveryValueRestartsTheWindow)
{
    Harness h;
    ZDDebouncer<int> debouncer(100ms, std::nullopt, false, true, h.timers.starter());
    h.listen(debouncer.bind(h.input.stream()));
    h.at(0, 1);
    h.at(80, 2);
    h.at(160, 3);
    h.timers.advanceTo(1000);
    EXPECT_EQ(h.out, QStringList{"3@260"});
}
