#include "../foundation/fake_timers.h"

#include "foundation/widgets/frame_pacer.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Asked for many times, every task runs once at the frame, in the order first asked; a frame
// asked for after a quiet spell comes at once, one asked for sooner waits out the frame interval.
TEST(FramePacer, RunsEachTaskOnceAFrameAndKeepsFramesApart)
{
    FakeTimers timers;
    FramePacer pacer(timers.starter());
    QObject log;
    QObject progress;
    std::vector<std::pair<long long, QString>> ran;
    for (int i = 0; i < 1000; ++i) {
        pacer.schedule(&log, [&] { ran.emplace_back(timers.now(), QStringLiteral("log")); });
        pacer.schedule(&progress, [&] { ran.emplace_back(timers.now(), QStringLiteral("progress")); });
    }
    EXPECT_TRUE(ran.empty()) << "nothing runs while the asking code runs";
    EXPECT_TRUE(pacer.framePending());
    timers.advanceTo(0);  // the next turn of the event loop
    ASSERT_EQ(ran, (std::vector<std::pair<long long, QString>>{{0, "log"}, {0, "progress"}}));
    EXPECT_FALSE(pacer.framePending());

    // Asked again 5 ms after that frame: the next one comes a frame interval after it.
    timers.advanceTo(5);
    pacer.schedule(&progress, [&] { ran.emplace_back(timers.now(), QStringLiteral("progress")); });
    timers.advanceTo(FramePacer::kFrameInterval.count() - 1);
    EXPECT_EQ(ran.size(), 2u);
    timers.advanceTo(FramePacer::kFrameInterval.count());
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran.back(), std::make_pair((long long)FramePacer::kFrameInterval.count(), QString("progress")));

    // After a quiet spell: at once again.
    timers.advanceTo(1000);
    pacer.schedule(&log, [&] { ran.emplace_back(timers.now(), QStringLiteral("log")); });
    timers.advanceTo(1000);
    ASSERT_EQ(ran.size(), 4u);
    EXPECT_EQ(ran.back(), std::make_pair(1000LL, QString("log")));
    EXPECT_EQ(pacer.frameCount(), 3);
}

// A task that asks again from its frame gets the next frame, never a second run in this one (a
// widget that keeps changing repaints once a frame); a task whose object is gone is skipped.
TEST(FramePacer, AskingDuringAFrameWaitsForTheNextAndGoneContextsAreSkipped)
{
    FakeTimers timers;
    FramePacer pacer(timers.starter());
    QObject animation;
    int frames = 0;
    std::function<void()> step = [&] {
        ++frames;
        pacer.schedule(&animation, step);
    };
    pacer.schedule(&animation, step);
    auto gone = std::make_unique<QObject>();
    bool goneRan = false;
    pacer.schedule(gone.get(), [&] { goneRan = true; });
    gone.reset();

    timers.advanceTo(1000);  // 1 s of an animation that asks for every frame
    EXPECT_FALSE(goneRan);
    EXPECT_EQ(frames, 1 + 1000 / FramePacer::kFrameInterval.count());
    EXPECT_LE(pacer.frameCount(), 60) << "at most 59 frames a second, and the first";
}
