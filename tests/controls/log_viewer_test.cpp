#include "../foundation/fake_timers.h"
#include "../foundation_widgets/paint_counter.h"
#include "test_support.h"

#include "controls/log/zd_log_entry_delegate.h"
#include "controls/log/zd_log_list_view.h"
#include "controls/log/zd_log_viewer.h"
#include "controls/log/zd_log_viewer_model.h"
#include "controls/theme/zd_contrast.h"
#include "foundation/widgets/frame_pacer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

namespace {

void add(ZDLogViewerStore &store, int first, int last)
{
    for (int i = first; i <= last; ++i)
        store.actions.add.call(ZDLogInfo(ErrorSeverity::info, QString::number(i)));
    pump();
}

QString shownMessage(const ZDLogViewer &viewer, int row)
{
    return viewer.model()->data(viewer.model()->index(row), ZDLogViewerModel::MessageRole).toString();
}

struct Fixture {
    FakeTimers timers;
    FramePacer pacer{timers.starter()};
    ZDLogViewerStore store{timers.starter()};
    QWidget window;
    ZDLogViewer *viewer;

    explicit Fixture(double maxItems)
    {
        viewer = new ZDLogViewer(store, {.maxItems = maxItems, .startTimer = timers.starter(), .pacer = &pacer});
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(viewer);
        window.resize(700, 300);
        window.show();
        for (int i = 0; i < 3; ++i) {  // the window laid out and painted
            pump();
            frame();
        }
    }

    // The next frame (a frame interval on), and what it asked to paint.
    void frame()
    {
        timers.advanceTo(timers.now() + FramePacer::kFrameInterval.count());
        QCoreApplication::processEvents();
    }
    ZDLogEntryDelegate *delegate() const { return static_cast<ZDLogEntryDelegate *>(viewer->view()->itemDelegate()); }
};


}  // namespace

TEST(ZDLogViewer, ShowsTheLastEntriesAndAllOnceUnbounded)
{
    Fixture f(100);
    add(f.store, 1, 250);
    ASSERT_EQ(f.viewer->model()->rowCount(), 100);
    EXPECT_EQ(shownMessage(*f.viewer, 0), "151");
    EXPECT_EQ(shownMessage(*f.viewer, 99), "250");
    f.viewer->view()->scrollToEnd();
    const QList<int> rows = f.viewer->view()->visibleRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last(), 99);
    EXPECT_LT(rows.size(), 40);  // only what fits is drawn

    // After the run: every entry, and the view keeps showing the end it showed.
    f.viewer->setMaxItems(std::numeric_limits<double>::infinity());
    EXPECT_EQ(f.viewer->model()->rowCount(), 250);
    EXPECT_EQ(f.viewer->view()->visibleRows().last(), 249);

    f.store.actions.clear.call();
    pump();
    EXPECT_EQ(f.viewer->model()->rowCount(), 0);
    EXPECT_TRUE(f.viewer->view()->visibleRows().isEmpty());
}

TEST(ZDLogViewer, ABurstScrollsOnceAfterTheDebounce)
{
    Fixture f(100);
    add(f.store, 1, 60);
    f.timers.advanceTo(1000);
    f.viewer->view()->scrollToStart();
    const long long start = f.timers.now();
    int moves = 0;
    f.viewer->view()->setPositionListener([&] { ++moves; });
    for (int i = 0; i < 10; ++i) {  // ten entries within 90 ms
        f.timers.advanceTo(start + i * 10);
        add(f.store, 100 + i, 100 + i);
    }
    f.timers.advanceTo(start + 90 + 150 + 49);
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(f.viewer->view()->isAtBottom());
    EXPECT_TRUE(f.viewer->scrollPending());
    f.timers.advanceTo(start + 90 + 150 + 50);  // 200 ms after the first entry
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(f.viewer->view()->isAtBottom());
    EXPECT_FALSE(f.viewer->scrollPending());
    f.timers.advanceTo(start + 5000);
    EXPECT_EQ(moves, 1);
}

// A run's entries come faster than a screen shows them: the log repaints once a frame however
// many came (the rows and the scroll bar are brought up to date then), and the bounded view
// still jumps to the newest entry after its debounce.
TEST(ZDLogViewer, ThousandEntriesWithinAFrameRepaintOnceAndTheViewFollowsTheEnd)
{
    Fixture f(100);
    PaintCounter paints(f.viewer->view()->viewport());
    for (int i = 1; i <= 1000; ++i)
        f.store.actions.add.call(ZDLogInfo(ErrorSeverity::info, QString::number(i)));
    pump();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.viewer->model()->rowCount(), 100);
    EXPECT_EQ(paints.count, 0) << "nothing is painted before the frame";
    f.frame();
    EXPECT_EQ(paints.count, 1);
    const ZDLogListView::Position bottom = f.viewer->view()->bottomPosition();
    EXPECT_EQ(f.viewer->view()->verticalScrollBar()->maximum(), bottom.row + (bottom.offset > 0 ? 1 : 0));

    f.timers.advanceTo(f.timers.now() + 150 + 50);  // the debounce and the scroll container's wait
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.viewer->view()->isAtBottom());
    EXPECT_EQ(f.viewer->view()->visibleRows().last(), 99);
    EXPECT_EQ(shownMessage(*f.viewer, 99), "1000");
    EXPECT_EQ(paints.count, 2) << "the jump to the end is painted at once";
}

// The rows' texts are laid out once: painting again lays nothing out, and what is kept draws
// exactly what laying out afresh draws, also after the width or the theme changed.
TEST(ZDLogViewer, RowsAreLaidOutOnceUntilTheWidthOrTheThemeChanges)
{
    Fixture f(100);
    f.store.actions.add.call(ZDLogInfo(ErrorSeverity::warning, QString("wrapping words ").repeated(30), true));
    add(f.store, 1, 40);
    f.frame();
    ZDLogEntryDelegate *delegate = f.delegate();
    const auto shot = [&] { return f.window.grab().toImage(); };
    const QImage first = shot();
    const int made = delegate->layoutsMade();
    EXPECT_GT(made, 0);
    EXPECT_EQ(shot(), first);
    EXPECT_EQ(delegate->layoutsMade(), made) << "painting again lays nothing out";

    const auto freshlyLaidOut = [&] {
        delegate->clearLayouts();
        return shot();
    };
    f.window.resize(520, 300);  // the long message wraps onto more lines
    QCoreApplication::processEvents();
    f.frame();
    const QImage narrower = shot();
    EXPECT_GT(delegate->layoutsMade(), made);
    EXPECT_EQ(narrower, freshlyLaidOut());

    const int beforeTheme = delegate->layoutsMade();
    QPalette dark = f.window.palette();
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    f.window.setPalette(dark);
    EXPECT_EQ(delegate->keptLayouts(), 0) << "a new theme drops what was kept";
    f.frame();
    const QImage themed = shot();
    EXPECT_GT(delegate->layoutsMade(), beforeTheme);
    EXPECT_EQ(themed, freshlyLaidOut());
}

TEST(ZDLogViewer, UnboundedAddsDoNotMoveTheView)
{
    Fixture f(std::numeric_limits<double>::infinity());
    add(f.store, 1, 100);
    f.viewer->view()->scrollToStart();
    add(f.store, 101, 120);
    f.timers.advanceTo(5000);
    EXPECT_EQ(f.viewer->view()->position().row, 0);
    EXPECT_FALSE(f.viewer->scrollPending());
}

TEST(ZDLogViewer, LongMessagesWrapWithinTheMessageColumn)
{
    Fixture f(100);
    f.store.actions.add.call(ZDLogInfo(ErrorSeverity::error, QString("word ").repeated(80), true));
    f.store.actions.add.call(ZDLogInfo(ErrorSeverity::ok, "short"));
    pump();
    EXPECT_GT(f.viewer->view()->rowHeight(0), 3 * f.viewer->view()->rowHeight(1) / 2);
    const QRect first = f.viewer->view()->visualRect(f.viewer->model()->index(0));
    EXPECT_EQ(first.left(), 10);  // the padding
}

TEST(ZDLogViewer, DestroyedInsideTheWindowLeavesNoTimerOrListener)
{
    FakeTimers timers;
    ZDLogViewerStore store(timers.starter());
    const int ownAdd = store.actions.add.listenerCount();
    const int ownClear = store.actions.clear.listenerCount();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *viewer = new ZDLogViewer(store, {.maxItems = 100, .startTimer = timers.starter()});
    layout->addWidget(viewer);
    window.show();
    pump();
    const int pendingBefore = timers.pending();

    add(store, 1, 3);  // the debounce waits
    timers.advanceTo(150);  // the debounce ran: now the 50 ms wait is pending
    EXPECT_TRUE(viewer->scrollPending());
    EXPECT_EQ(timers.pending(), pendingBefore + 1);
    delete viewer;
    EXPECT_EQ(timers.pending(), pendingBefore);
    EXPECT_EQ(store.actions.add.listenerCount(), ownAdd);
    EXPECT_EQ(store.actions.clear.listenerCount(), ownClear);
    add(store, 4, 4);
    timers.advanceTo(1000);  // nothing left to fire
}

TEST(ZDLogViewer, DraggingScrollsAndBouncingPullsAtTheEnds)
{
    Fixture f(std::numeric_limits<double>::infinity());
    add(f.store, 1, 100);
    ZDLogListView *view = f.viewer->view();
    view->scrollToStart();
    auto drag = [&](QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, from, view->viewport()->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &press);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(view->viewport(), &move);
        }
    };
    auto release = [&](QPoint at) {
        QMouseEvent up(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(view->viewport(), &up);
    };
    drag({300, 200}, {300, 60});
    release({300, 60});
    EXPECT_GT(view->position().row, 0);  // the content followed the pointer up
    EXPECT_EQ(view->pull(), 0);

    // Platform physics stop at the top; bouncing ones pull past it and spring back.
    view->scrollToStart();
    drag({300, 60}, {300, 200});
    EXPECT_EQ(view->pull(), 0);
    release({300, 200});
    f.viewer->setPhysics(ZDScrollPhysics::bouncing);
    drag({300, 60}, {300, 200});
    EXPECT_GT(view->pull(), 0);
    EXPECT_EQ(view->position().row, 0);
    release({300, 200});
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->pull() == 0; }, kWaitLimitMs));
}

// Severity colours on what the viewer stands on: the amber of warnings on the light grey of a
// dialog background is darkened until it stands out; colours that already do stay as they are.
TEST(ZDLogViewer, ColoursThatWouldVanishOnTheBackdropAreMadeToStandOut)
{
    const QColor grey = QColor::fromRgba(0xFFE8E8E8);
    FakeTimers timers;
    ZDLogViewerStore store{timers.starter()};
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, grey);
    window.setPalette(palette);
    auto *viewer = new ZDLogViewer(store, {.startTimer = timers.starter(), .backdrop = [grey] { return grey; }});
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(viewer);
    window.resize(700, 300);
    window.show();
    store.actions.add.call(ZDLogInfo(ErrorSeverity::warning, QStringLiteral("WWWWWWWWWWWWWWWWWWWW")));
    pump();
    const QImage shot = window.grab().toImage();
    // The message column of the first row.
    const QRect message(viewer->view()->mapTo(&window, QPoint(ZDLogViewerModel::kTimeColumnWidth, 0)), QSize(120, 30));
    EXPECT_GE(strongestContrast(shot, message, grey), 3.0);
    EXPECT_LT(ZDContrast::ratio(QColor::fromRgba(0xFFFFC107), grey), 1.5) << "as given, the amber all but vanishes";
}

TEST(ZDContrast, AColourIsMixedWithBlackOrWhiteJustEnoughToStandOut)
{
    struct Case {
        QRgb color;
        QRgb background;
    };
    for (const Case &c : {Case{0xFFFFC107, 0xFFE8E8E8}, Case{0xFF2196F3, 0xFFE8E8E8}, Case{0xFF1565C0, 0xFF121212},
                          Case{0xFF198754, 0xFFE8E8E8}, Case{0xFFDC3545, 0xFFFFFFFF},
                          // a light grey on a mid grey (a dark theme's icons on a dialog's footer)
                          Case{0xFFC0C0C0, 0xFF818181}, Case{0xFF606060, 0xFF818181}}) {
        SCOPED_TRACE(QString::number(c.color, 16).toStdString() + " on " + QString::number(c.background, 16).toStdString());
        const QColor color = QColor::fromRgba(c.color);
        const QColor background = QColor::fromRgba(c.background);
        const QColor drawn = ZDContrast::atLeast(color, background);
        EXPECT_GE(ZDContrast::ratio(drawn, background), 3.0);
        if (ZDContrast::ratio(color, background) >= 3.0) {
            EXPECT_EQ(drawn, color) << "readable colours stay";
            continue;
        }
        EXPECT_LT(ZDContrast::ratio(drawn, background), 3.1) << "no more change than needed";
        // The hue stays: only mixed towards black or white.
        if (color.hslSaturationF() > 0) {
            EXPECT_NEAR(drawn.hslHueF(), color.hslHueF(), 0.02);
        }
        // Further from the background the way it already lay.
        const bool lighterThanBackground = ZDContrast::ratio(color, Qt::black) > ZDContrast::ratio(background, Qt::black);
        EXPECT_EQ(drawn.lightnessF() > color.lightnessF(), lighterThanBackground);
    }
}
