/*
 * Builds a frameless vertical scroll area around one child, with the kit's scroll bar, mouse
 * dragging and a scroll-to-top button, and offers a delayed jump to the end and an animated scroll
 * to the top.
 */
#include "zd_scroll_container.h"

#include "zd_custom_scroll_behavior.h"
#include "zd_scroll_to_top_button.h"
#include "zd_scrollbar.h"

#include <QPropertyAnimation>
#include <QScrollBar>

ZDScrollContainer::ZDScrollContainer(QWidget *child, ZDScrollPhysics physics, QWidget *parent,
                                     SingleShotTimer::Starter startTimer)
    : QScrollArea(parent), m_startTimer(std::move(startTimer))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBar(new ZDScrollbar(Qt::Vertical));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the child fills a background, so whatever is behind the area shows
    // through.
    viewport()->setAutoFillBackground(false);
    if (child) {
        child->setAutoFillBackground(false);
        setWidget(child);
    }
    ZDCustomScrollBehavior::apply(this, physics);
    m_toTop = new ZDScrollToTopButton(
        this, [this] { return static_cast<double>(verticalScrollBar()->value()); }, [this] { scrollToTop(); });
}

ZDScrollContainer::~ZDScrollContainer()
{
    // A pending jump is cancelled so that its callback, which uses this, never runs after
    // destruction.
    if (m_cancelScroll)
        m_cancelScroll();
}

void ZDScrollContainer::doScrollToBottom()
{
    if (m_cancelScroll)
        m_cancelScroll();
    // Each call cancels the one before, so calls within 50 ms of each other give a single jump 50
    // ms after the last; the maximum is read when the timer fires.
    m_cancelScroll = m_startTimer(kScrollDelay, [this] {
        m_cancelScroll = nullptr;
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    });
}

void ZDScrollContainer::scrollToTop()
{
    auto *animation = new QPropertyAnimation(verticalScrollBar(), "value", this);
    animation->setDuration(kScrollToTopMs);
    animation->setEndValue(0);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
