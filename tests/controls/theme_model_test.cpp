/*
 * Checks how a customer name picks a ZDTheme, the names and order of ZDThemes::values, and
 * ZDThemeModel. The model starts on ZDTheme::Oskeldam and holds a light and a dark ThemeData for
 * every theme. Setting the theme it already holds sends nothing, while another theme changes
 * theme() at once but notifies only once pump() runs. The last test pins ThemeDefault to two
 * schemes from one seed with no extensions.
 */
#include "test_support.h"

#include "controls/theme/theme_default.h"
#include "controls/theme/theme_oskeldam.h"
#include "controls/theme/zd_theme.h"
#include "controls/theme/zd_theme_model.h"

TEST(ZDTheme, ForCustomerComparesWholeNamesIgnoringCase)
{
    // The match is case-insensitive but on the whole string, so a prefix match such as "Norvo BV"
    // is no hit.
    const std::pair<QString, ZDTheme> cases[] = {
        {"norvo", ZDTheme::Norvo},   {"NORVO", ZDTheme::Norvo},       {"Norvo", ZDTheme::Norvo},
        {"jx", ZDTheme::JX},         {"default", ZDTheme::Default},   {"Brekkel", ZDTheme::Brekkel},
        {"oskeldam", ZDTheme::Oskeldam},
        // Not trimmed; no match gives Default.
        {" Norvo", ZDTheme::Default}, {"", ZDTheme::Default},          {"Norvo BV", ZDTheme::Default},
    };
    // The input name goes into the failure message, so a failing case can be told apart.
    for (const auto &[name, theme] : cases)
        EXPECT_EQ(ZDThemes::forCustomer(name), theme) << name.toStdString();
}

TEST(ZDTheme, NamesAreTheValueNames)
{
    // toString puts the type name before the value name, while name() gives the bare value name.
    EXPECT_EQ(ZDThemes::toString(ZDTheme::JX), "ZDTheme.JX");
    QStringList names;
    for (ZDTheme t : ZDThemes::values)
        names << ZDThemes::name(t);
    // The order here is the order of ZDThemes::values.
    EXPECT_EQ(names, QStringList({"Default", "Norvo", "JX", "Plessa", "Oskeldam", "Brekkel", "Varmo"}));
}

TEST(ZDThemeModel, StartsWithTheFirmsThemeAndNotifiesOnlyForAnotherTheme)
{
    ZDThemeModel model;
    EXPECT_EQ(model.theme(), ZDTheme::Oskeldam);
    EXPECT_EQ(model.light(), ThemeOskeldam::instance().light());
    EXPECT_EQ(model.dark(), ThemeOskeldam::instance().dark());

    NotifyCounter counter(model);
    // Setting the theme already held sends no notification, even after pump().
    model.setTheme(ZDTheme::Oskeldam);
    pump();
    EXPECT_EQ(counter.count, 0);

    model.setTheme(ZDTheme::Norvo);
    EXPECT_EQ(counter.count, 0) << "the notification is deferred";
    // theme() already reports the new theme, although the notification waits.
    EXPECT_EQ(model.theme(), ZDTheme::Norvo);
    pump();
    EXPECT_EQ(counter.count, 1);
    // data(ThemeMode::dark) gives the same ThemeData as the dark() of that theme's instance.
    EXPECT_EQ(model.data(ThemeMode::dark), ZDThemes::instance(ZDTheme::Norvo).dark());
}

TEST(ZDThemeModel, EveryThemeHasALightAndADarkData)
{
    ZDThemeModel model;
    for (ZDTheme theme : ZDThemes::values) {
        model.setTheme(theme);
        EXPECT_TRUE(model.light()->isLight()) << ZDThemes::name(theme).toStdString();
        EXPECT_FALSE(model.dark()->isLight()) << ZDThemes::name(theme).toStdString();
    }
    // The loop's changes queue deferred notifications, and pump() runs them before the model goes
    // out of scope.
    pump();
}

TEST(ThemeDefault, UsesTheBlueSchemesAndNoExtensions)
{
    const ThemeDefault &theme = ThemeDefault::instance();
    EXPECT_FALSE(theme.dark()->isLight());
    // Both schemes come from one seed and differ only in Brightness.
    EXPECT_EQ(theme.light()->colorScheme, ColorScheme::fromSeed(0xFF2196F3, Brightness::light));
    EXPECT_EQ(theme.dark()->colorScheme, ColorScheme::fromSeed(0xFF2196F3, Brightness::dark));
    EXPECT_TRUE(theme.light()->extensions.empty());
    EXPECT_TRUE(theme.dark()->extensions.empty());
    EXPECT_FALSE(theme.light()->filledButtonTheme.has_value());
}
