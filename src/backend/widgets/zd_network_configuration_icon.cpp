/*
 * A fixed-size icon widget that passes the provided user model to its state on each rebuild. It
 * turns a left press held for kLongPressDelay into the state's onLongPress, through a single-shot
 * timer that can be cancelled.
 */
#include "zd_network_configuration_icon.h"

#include "backend/users/zd_user_model.h"
#include "controls/buttons/zd_tooltip.h"
#include "controls/icons/zd_icon.h"
#include "foundation/widgets/zd_provider.h"

#include <QHBoxLayout>
#include <QMouseEvent>

ZDNetworkConfigurationIcon::ZDNetworkConfigurationIcon(SingleShotTimer::Starter startTimer, QWidget *parent)
    : QWidget(parent), m_startTimer(std::move(startTimer))
{
    setObjectName(QStringLiteral("zdNetworkConfigurationIcon"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_icon = new ZDIcon(ZDIcons::services, QColor::fromRgba(kColor), kSize);
    layout->addWidget(m_icon);
    new ZDTooltip([] { return ZDNetworkConfigurationIconState::tooltipText(); }, this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markNeedsBuild();
}

// Cancels a pending timer, whose callback would otherwise reach a destroyed widget.
ZDNetworkConfigurationIcon::~ZDNetworkConfigurationIcon() { cancelLongPress(); }

void ZDNetworkConfigurationIcon::performRebuild()
{
    m_state.didChangeDependencies(ZDProvider<ZDUserModel>::maybeOf(this).get());
}

void ZDNetworkConfigurationIcon::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A new press drops any earlier timer first, so at most one is pending.
        cancelLongPress();
        m_cancelLongPress = m_startTimer(kLongPressDelay, [this] {
            // Cleared before onLongPress, because the fired timer has nothing left to cancel.
            m_cancelLongPress = {};
            m_state.onLongPress();
        });
    }
    QWidget::mousePressEvent(event);
}

void ZDNetworkConfigurationIcon::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing before the delay ends means no long press; leaving the widget does the same below.
    cancelLongPress();
    QWidget::mouseReleaseEvent(event);
}

void ZDNetworkConfigurationIcon::leaveEvent(QEvent *event)
{
    cancelLongPress();
    QWidget::leaveEvent(event);
}

void ZDNetworkConfigurationIcon::cancelLongPress()
{
    if (m_cancelLongPress)
        m_cancelLongPress();
    m_cancelLongPress = {};
}
