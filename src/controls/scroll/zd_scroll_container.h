#pragma once

#include "zd_scroll_physics.h"

#include "foundation/ordering/single_shot_timer.h"

#include <QScrollArea>

#include <memory>

class ZDScrollToTopButton;

// A vertical scroll view around one child: the kit's scroll bar always shown, the scroll-to-top
// prompt, dragging with the mouse (ZDCustomScrollBehavior) with the given behaviour at the ends,
// and doScrollToBottom().
class ZDScrollContainer : public QScrollArea {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kScrollDelay{50};
    static constexpr int kScrollToTopMs = 500;

    explicit ZDScrollContainer(QWidget *child, ZDScrollPhysics physics = ZDScrollPhysics::platform,
                               QWidget *parent = nullptr,
                               SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter());
    ~ZDScrollContainer() override;

    // 50 ms later, jumps (without animation) to the end, if the view still exists then.
    void doScrollToBottom();
    // Scrolls to the top in 500 ms (the prompt's tap).
    void scrollToTop();
    ZDScrollToTopButton *scrollToTopButton() const { return m_toTop; }

private:
    SingleShotTimer::Starter m_startTimer;
    SingleShotTimer::Cancel m_cancelScroll;
    ZDScrollToTopButton *m_toTop;
};
