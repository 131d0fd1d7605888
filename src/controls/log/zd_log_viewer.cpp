/*
 * Wires a run-log store to the screen: a ZDLogViewerModel over the store, a ZDLogEntryDelegate and
 * a ZDLogListView showing the model, plus a scroll-to-top button that follows the view's position.
 * When the model asks to scroll to the bottom, the viewer starts a timer through the injected
 * starter and jumps the view to its end when the timer fires; a newer request cancels a pending
 * one. The chosen scroll physics decides whether drags bounce and how they reach the view.
 */
#include "zd_log_viewer.h"

#include "controls/scroll/zd_custom_scroll_behavior.h"
#include "controls/scroll/zd_scroll_container.h"
#include "controls/scroll/zd_scroll_to_top_button.h"
#include "zd_log_entry_delegate.h"
#include "zd_log_list_view.h"
#include "zd_log_viewer_model.h"

#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

ZDLogViewer::ZDLogViewer(ZDLogViewerStore &store, const Options &options, QWidget *parent)
    : QWidget(parent), m_physics(options.physics), m_startTimer(options.startTimer)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new ZDLogViewerModel(store, options.maxItems, options.startTimer, this);
    m_delegate = new ZDLogEntryDelegate(this);
    m_delegate->setBackdrop(options.backdrop);
    m_view = new ZDLogListView;
    m_view->setFramePacer(options.pacer);
    m_view->setPadding(options.padding);
    m_view->setEntryDelegate(m_delegate);
    m_view->setModel(m_model);
    layout->addWidget(m_view);
    applyPhysics();
    m_toTop = new ZDScrollToTopButton(
        m_view, [this] { return m_view->approximateOffset(); }, [this] { scrollToTop(); });
    m_view->setPositionListener([this] { m_toTop->follow(); });
    // Cancelling the pending timer first means only the last request of a burst scrolls.
    connect(m_model, &ZDLogViewerModel::scrollToBottomRequested, this, [this] {
        if (m_cancelScroll)
            m_cancelScroll();
        m_cancelScroll = m_startTimer(ZDScrollContainer::kScrollDelay, [this] {
            // Cleared before scrolling, so scrollPending turns false once the jump happens.
            m_cancelScroll = nullptr;
            m_view->scrollToEnd();
        });
    });
}

ZDLogViewer::~ZDLogViewer()
{
    // A pending timer would call into a destroyed view, so it is cancelled.
    if (m_cancelScroll)
        m_cancelScroll();
}

double ZDLogViewer::maxItems() const { return m_model->maxItems(); }

void ZDLogViewer::setMaxItems(double maxItems)
{
    if (maxItems == m_model->maxItems())
        return;
    m_model->setMaxItems(maxItems);
}

void ZDLogViewer::setPhysics(ZDScrollPhysics physics)
{
    if (physics == m_physics)
        return;
    m_physics = physics;
    applyPhysics();
}

void ZDLogViewer::applyPhysics()
{
    m_view->setBouncing(m_physics == ZDScrollPhysics::bouncing);
    // Drags move the view by pixels and releases let the pull spring back, whichever physics is
    // chosen.
    ZDCustomScrollBehavior::apply(m_view, m_physics,
                                  {[this](int pixels) { m_view->dragBy(pixels); }, [this](int) { m_view->releaseDrag(); }});
}

bool ZDLogViewer::scrollPending() const { return m_model->scrollPending() || static_cast<bool>(m_cancelScroll); }

void ZDLogViewer::scrollToTop()
{
    // Animates the scroll bar's value, which reaches the view through scrollContentsBy row by row.
    // The animation is owned by the viewer and deletes itself when it stops.
    auto *animation = new QPropertyAnimation(m_view->verticalScrollBar(), "value", this);
    animation->setDuration(ZDScrollContainer::kScrollToTopMs);
    animation->setEndValue(0);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
