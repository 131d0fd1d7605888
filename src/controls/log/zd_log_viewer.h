#pragma once

#include "controls/scroll/zd_scroll_physics.h"

#include "foundation/ordering/single_shot_timer.h"
#include "foundation/runlog/zd_log_viewer_store.h"

#include <QColor>
#include <QWidget>

#include <functional>

#include <limits>

class FramePacer;
class ZDLogEntryDelegate;
class ZDLogListView;
class ZDLogViewerModel;
class ZDScrollToTopButton;

// Settings of ZDLogViewer.
struct ZDLogViewerOptions {
    double maxItems = std::numeric_limits<double>::infinity();  // infinity: all entries
    ZDScrollPhysics physics = ZDScrollPhysics::platform;
    int padding = 10;  // around the rows
    SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter();
    // The colour the transparent viewer stands on, read at each paint; a severity colour that
    // would not stand out from it (3 : 1) is darkened or lightened until it does. None: the
    // colours as they are.
    std::function<QColor()> backdrop = {};
    // What paces the repaints of the rows (none: FramePacer::shared(), the one of the window's
    // other paced widgets); it must outlive the viewer.
    FramePacer *pacer = nullptr;
};

// The run log as the user watches it: the last maxItems entries of a run-log store (all for an
// infinite maximum), one row each with its time and its message in its severity's colour (bold
// where asked), wrapping. It follows every add and clear of the store. With a finite maximum a
// burst of adds gives one scroll to the newest entry: 150 ms after the last add (the model's
// debounce) and 50 ms later (the scroll container's wait) the view jumps to its end; with an
// infinite maximum it moves only when the user scrolls. It has the kit's scroll bar, the
// scroll-to-top prompt and mouse dragging. Destroying it cancels its timers and subscriptions.
// Added and dropped rows are painted at the next frame of its FramePacer, never more than once a
// frame however fast entries come.
//
// The runner switches setMaxItems between 100 while busy and infinity afterwards.
class ZDLogViewer : public QWidget {
    Q_OBJECT

public:
    using Options = ZDLogViewerOptions;

    explicit ZDLogViewer(ZDLogViewerStore &store, const Options &options = {}, QWidget *parent = nullptr);
    ~ZDLogViewer() override;

    double maxItems() const;
    void setMaxItems(double maxItems);
    void setPhysics(ZDScrollPhysics physics);
    ZDScrollPhysics physics() const { return m_physics; }

    ZDLogViewerModel *model() const { return m_model; }
    ZDLogListView *view() const { return m_view; }
    // Whether a scroll to the end is still to come (the debounce or the 50 ms wait).
    bool scrollPending() const;

private:
    void scrollToTop();
    void applyPhysics();

    ZDLogViewerModel *m_model;
    ZDLogEntryDelegate *m_delegate;
    ZDLogListView *m_view;
    ZDScrollToTopButton *m_toTop;
    ZDScrollPhysics m_physics;
    SingleShotTimer::Starter m_startTimer;
    SingleShotTimer::Cancel m_cancelScroll;
};
