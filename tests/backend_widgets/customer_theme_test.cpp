/*
 * Checks that setting a customer name on the user model switches the application's theme and
 * palette through the customer theme selector registered in the service locator, and that without
 * that selector the model only keeps the name. SetUp registers the theme model and the selector as
 * the entry point does, and makes the applier follow the theme and dark-mode models. TearDown
 * unregisters both, so each test starts from an empty locator.
 */
#include "backend/users/zd_user_model.h"
#include "backend/widgets/customer_theme_selector.h"
#include "controls/theme/i_theme.h"
#include "controls/theme/theme_applier.h"
#include "controls/theme/theme_palette.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "controls/theme/zd_theme_model.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/platform/service_locator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

namespace {

class CustomerThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the entry point registers them.
        ServiceLocator::instance().registerSingleton<ZDThemeModel>(themes);
        // The selector is registered for the theme model just registered above. The user model
        // reaches it through the locator, as the second test shows by unregistering it.
        CustomerThemeSelector::registerFor(themes);
        // A zero duration makes the applier switch palettes without a transition, so the checks
        // right after pump() see the final colours.
        applier.setDuration(0);
        applier.follow(themes, darkMode);
    }
    void TearDown() override
    {
        ServiceLocator::instance().unregister<ICustomerThemeSelector>();
        ServiceLocator::instance().unregister<ZDThemeModel>();
    }

    static QColor windowColor() { return QApplication::palette().color(QPalette::Window); }
    static QColor highlight() { return QApplication::palette().color(QPalette::Highlight); }
    static void pump() { MicrotaskQueue::current().drain(); }

    std::shared_ptr<ZDThemeModel> themes = std::make_shared<ZDThemeModel>();
    std::shared_ptr<ZDDarkModeModel> darkMode = std::make_shared<ZDDarkModeModel>();
    ThemeApplier applier;
};

}  // namespace

TEST_F(CustomerThemeTest, TheCustomerNameSwitchesTheWindowsColours)
{
    QLabel window("Norvo");
    window.show();
    const auto own = ZDThemes::instance(ZDTheme::Oskeldam).light();
    EXPECT_EQ(QApplication::palette(), ThemePalette::fromTheme(*own));

    ZDUserModel user;
    user.setCustomerName("NORVO");
    EXPECT_EQ(themes->theme(), ZDTheme::Norvo);
    pump();  // the theme model notifies in a microtask
    const auto norvo = ZDThemes::instance(ZDTheme::Norvo).light();
    EXPECT_EQ(highlight(), norvo->colorScheme.primary);
    EXPECT_EQ(window.palette().color(QPalette::Highlight), QColor(0xFF1E358C));
    EXPECT_EQ(ThemeScope::of(&window), norvo);

    // A name that matches no customer falls back to the default theme, not to the theme the
    // application started with.
    user.setCustomerName("Somebody Else");
    pump();
    EXPECT_EQ(themes->theme(), ZDTheme::Default);
    EXPECT_EQ(highlight(), ZDThemes::instance(ZDTheme::Default).light()->colorScheme.primary);

    // An empty name brings back the starting theme, and the application palette equals the one
    // checked at the top again.
    user.setCustomerName("");
    pump();
    EXPECT_EQ(themes->theme(), ZDTheme::Oskeldam);
    EXPECT_EQ(QApplication::palette(), ThemePalette::fromTheme(*own));
    EXPECT_EQ(window.palette().color(QPalette::Highlight), QColor(0xFF005CB2));
}

TEST_F(CustomerThemeTest, WithoutASelectorTheUserModelOnlyStoresTheName)
{
    // With the selector gone, setCustomerName has nothing to pass the name to, so the theme stays
    // as SetUp left it.
    ServiceLocator::instance().unregister<ICustomerThemeSelector>();
    ZDUserModel user;
    user.setCustomerName("Norvo");
    pump();
    EXPECT_EQ(user.customerName(), "Norvo");
    EXPECT_EQ(themes->theme(), ZDTheme::Oskeldam);
}
