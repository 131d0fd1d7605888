/*
 * Tests ZDNetworkConfigurationIconState against a fresh ServiceLocator that holds a configuration
 * parsed from command-line options, a user model and a LocalEventBus. The tooltip is built from
 * the configured addresses, with the socket query left out. After didChangeDependencies the icon
 * holds two bus subscriptions, for login and logout, and it adds a third for the mail queue from
 * login until logout. Destroying the icon removes all of them.
 */
#include "backend/bus/local_event_bus.h"
#include "backend/config/configuration.h"
#include "backend/config/zd_network_configuration_icon_state.h"
#include "backend/users/zd_user_model.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/platform/service_locator.h"

#include <gtest/gtest.h>

namespace {

class NetworkIconStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto &locator = ServiceLocator::instance();
        // Resetting here and in TearDown keeps registrations from other tests out of this one.
        locator.reset();
        auto configuration = std::make_shared<Configuration>();
        configuration->setResults(CommandLineResults::parse(
            {"--rest=http://127.0.0.1:8085", "--socket=ws://127.0.0.1:8086/stomp?token=old"}));
        locator.registerSingleton<IConfiguration>(configuration);
        locator.registerSingleton<ZDUserModel>(user);
        locator.registerSingleton<LocalEventBus>(bus);
    }
    void TearDown() override { ServiceLocator::instance().reset(); }

    static void deliver() { MicrotaskQueue::current().drain(); }

    std::shared_ptr<ZDUserModel> user = std::make_shared<ZDUserModel>();
    std::shared_ptr<LocalEventBus> bus = std::make_shared<LocalEventBus>();
};

TEST_F(NetworkIconStateTest, TheTooltipShowsBothAddressesAndNeverTheSessionId)
{
    // The token query of the socket address does not appear in the expected text.
    const QString expected = "Web-services: http://127.0.0.1:8085\nVert.x eventbus: ws://127.0.0.1:8086/stomp";
    EXPECT_EQ(ZDNetworkConfigurationIconState::tooltipText(), expected);
    // Setting a session id on the registered user model leaves the tooltip unchanged.
    user->setSessionId("a-secret-session");
    EXPECT_EQ(ZDNetworkConfigurationIconState::tooltipText(), expected);
}

TEST_F(NetworkIconStateTest, FollowsTheMailQueueBetweenLoginAndLogout)
{
    {
        ZDNetworkConfigurationIconState icon;
        icon.didChangeDependencies(nullptr);  // no user model is provided in this program
        // These two subscriptions are for login and logout.
        EXPECT_EQ(bus->subscriptionCount(), 2);
        EXPECT_FALSE(icon.isFollowingMailQueue());

        bus->userEventHandling().FireUserLoggedIn();
        deliver();
        EXPECT_TRUE(icon.isFollowingMailQueue());
        // The login adds the mail queue subscription as the third.
        EXPECT_EQ(bus->subscriptionCount(), 3);

        bus->fire(UserLoggedOutEvent{});
        deliver();
        EXPECT_FALSE(icon.isFollowingMailQueue());
        EXPECT_EQ(bus->subscriptionCount(), 2);

        bus->userEventHandling().FireUserLoggedIn();
        deliver();
        EXPECT_EQ(bus->subscriptionCount(), 3);
    }
    // Destroying the icon cancels all three subscriptions.
    EXPECT_EQ(bus->subscriptionCount(), 0);
    // An event fired after the icon went reaches nothing (and nothing gone).
    bus->userEventHandling().FireUserLoggedIn();
    // Draining after that must not call into the destroyed icon.
    deliver();
}

TEST_F(NetworkIconStateTest, AProvidedLoggedInUserStartsTheMailQueueAtOnce)
{
    ZDNetworkConfigurationIconState icon;
    ZDUserModel provided;
    // A provided model without a user id starts nothing; once it has an id, the next
    // didChangeDependencies follows the mail queue at once, without any login event.
    icon.didChangeDependencies(&provided);
    EXPECT_FALSE(icon.isFollowingMailQueue());
    provided.setUserId("#5:0");
    icon.didChangeDependencies(&provided);
    EXPECT_TRUE(icon.isFollowingMailQueue());
}

}  // namespace
