/*
 * Keeps the network icon's subscriptions on the registered LocalEventBus and builds its tooltip.
 * The constructor subscribes to login and logout. A login, through the event or through
 * didChangeDependencies, subscribes to the mail queue, and a logout unsubscribes it. Every bus
 * step uses maybeGet, so without a registered bus nothing is subscribed and m_followingMailQueue
 * stays false. The destructor ends all three subscriptions because deliveries queued earlier could
 * otherwise call into a destroyed object.
 */
#include "zd_network_configuration_icon_state.h"

#include "backend/bus/local_event_bus.h"
#include "backend/users/zd_user_model.h"
#include "i_configuration.h"

#include "foundation/logging/zd_tracer_mixin.h"
#include "foundation/platform/service_locator.h"

namespace {

Logger &logger() { return Logger::get(QStringLiteral("ZDNetworkConfigurationIcon")); }

}  // namespace

ZDNetworkConfigurationIconState::ZDNetworkConfigurationIconState()
{
    if (auto bus = ServiceLocator::instance().maybeGet<LocalEventBus>()) {
        bus->userEventHandling().OnUserLoggedIn(this, &ZDNetworkConfigurationIconState::EB_UserLoggedIn);
        bus->userEventHandling().OnUserLoggedOut(this, &ZDNetworkConfigurationIconState::EB_UserLoggedOut);
    }
}

ZDNetworkConfigurationIconState::~ZDNetworkConfigurationIconState()
{
    // stopListening already ends the mail-queue subscription, so the third disconnect below only
    // logs that no handler is stored.
    stopListening();
    // The bus may deliver in a later microtask: nothing may stay subscribed to a gone object.
    if (auto bus = ServiceLocator::instance().maybeGet<LocalEventBus>()) {
        bus->disconnect(this, &ZDNetworkConfigurationIconState::EB_UserLoggedIn);
        bus->disconnect(this, &ZDNetworkConfigurationIconState::EB_UserLoggedOut);
        bus->disconnect(this, &ZDNetworkConfigurationIconState::EB_MailQueue);
    }
}

QString ZDNetworkConfigurationIconState::tooltipText()
{
    auto configuration = ServiceLocator::instance().get<IConfiguration>();
    const QString socket = configuration->socketUrl();
    return QStringLiteral("Web-services: ") + configuration->restUrl() + QLatin1Char('\n')
           + QStringLiteral("Vert.x eventbus: ") + socket.section(QLatin1Char('?'), 0, 0);
}

void ZDNetworkConfigurationIconState::didChangeDependencies(const ZDUserModel *providedUser)
{
    // A null or empty user model leaves the subscriptions as they are; it does not stop listening.
    if (providedUser && providedUser->isNotEmpty())
        startListening();
}

void ZDNetworkConfigurationIconState::onLongPress() { ZDTracerMixin::trace(logger()); }

void ZDNetworkConfigurationIconState::startListening()
{
    ZDTracerMixin::trace(logger());
    if (auto bus = ServiceLocator::instance().maybeGet<LocalEventBus>()) {
        // Connecting again after a second login replaces the same pair's subscription, with a
        // warning in the bus's log.
        bus->mailQueueEventHandling().OnMailQueue(this, &ZDNetworkConfigurationIconState::EB_MailQueue);
        m_followingMailQueue = true;
    }
}

void ZDNetworkConfigurationIconState::stopListening()
{
    ZDTracerMixin::trace(logger());
    if (auto bus = ServiceLocator::instance().maybeGet<LocalEventBus>())
        bus->disconnect(this, &ZDNetworkConfigurationIconState::EB_MailQueue);
    // Set false even when no bus is registered.
    m_followingMailQueue = false;
}

void ZDNetworkConfigurationIconState::EB_UserLoggedIn(const UserLoggedInEvent &)
{
    ZDTracerMixin::trace(logger());
    startListening();
}

void ZDNetworkConfigurationIconState::EB_UserLoggedOut(const UserLoggedOutEvent &)
{
    ZDTracerMixin::trace(logger());
    stopListening();
}

void ZDNetworkConfigurationIconState::EB_MailQueue(const MailQueueEvent &)
{
    // No mail-queue event exists in this program; the icon has nothing to show for one.
    ZDTracerMixin::trace(logger());
}
