#pragma once

#include "backend/config/zd_network_configuration_icon_state.h"

#include "foundation/ordering/single_shot_timer.h"
#include "foundation/widgets/frame_element.h"

#include <QWidget>

#include <chrono>

class ZDIcon;

// The footer's network configuration icon: the services icon in green (0xFF198754) at 24 px,
// with a tooltip of the back end's two addresses read each time it shows ("Web-services: ...",
// "Vert.x eventbus: ..." without the session id). It owns a ZDNetworkConfigurationIconState, which
// follows logins and logouts on the registered LocalEventBus (and the mail queue in between) and
// ends its subscriptions with the widget. A press held for kLongPressDelay is the long press
// (traced only). Needs IConfiguration and ZDUserModel registered in the locator for its tooltip.
class ZDNetworkConfigurationIcon : public QWidget, public FrameElement {
    Q_OBJECT

public:
    static constexpr unsigned kColor = 0xFF198754;
    static constexpr double kSize = 24;
    static constexpr std::chrono::milliseconds kLongPressDelay{500};

    explicit ZDNetworkConfigurationIcon(SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter(),
                                        QWidget *parent = nullptr);
    ~ZDNetworkConfigurationIcon() override;

    const ZDNetworkConfigurationIconState &state() const { return m_state; }
    ZDIcon *icon() const { return m_icon; }

    QWidget *frameWidget() override { return this; }
    // Also right after creation: tells the state of the user model provided above, if any.
    void performRebuild() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void cancelLongPress();

    ZDNetworkConfigurationIconState m_state;
    SingleShotTimer::Starter m_startTimer;
    SingleShotTimer::Cancel m_cancelLongPress;
    ZDIcon *m_icon;
};
