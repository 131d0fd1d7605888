#include "../foundation/fake_timers.h"
#include "../foundation_widgets/paint_counter.h"

#include "runner/widgets/run/worker_progress.h"

#include "controls/pictures/zd_processing_animation.h"
#include "foundation/widgets/frame_pacer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// A run that reports every item: the box holds the newest figures at once and repaints once a
// frame, however many came; figures that do not change ask for nothing.
TEST(WorkerProgress, NewFiguresRepaintTheBoxOnceAFrame)
{
    FakeTimers timers;
    FramePacer pacer(timers.starter());
    WorkerProgress progress;
    progress.setFramePacer(&pacer);
    progress.show();
    progress.animation()->movie()->setPaused(true);  // its frames would come on the real clock
    for (int i = 0; i < 3; ++i) {  // shown, laid out and painted
        QCoreApplication::processEvents();
        timers.advanceTo(timers.now() + FramePacer::kFrameInterval.count());
    }
    QCoreApplication::processEvents();
    PaintCounter paints(&progress);

    for (int item = 1; item <= 500; ++item)
        progress.setFigures(3, 2, 500, item);
    QCoreApplication::processEvents();
    EXPECT_EQ(progress.figures().itemCounter, "500 / 500");
    EXPECT_EQ(paints.count, 0) << "nothing is painted before the frame";
    timers.advanceTo(timers.now() + FramePacer::kFrameInterval.count());  // the next frame
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);

    timers.advanceTo(timers.now() + 1000);
    progress.setFigures(3, 2, 500, 500);
    EXPECT_FALSE(pacer.framePending());
    progress.setFigures(3, 3, 1, 1);
    EXPECT_TRUE(pacer.framePending());
}
