/*
 * Checks how ThemeScope resolves a widget's ThemeData. It walks up from the widget to the nearest
 * setTheme override, and without one it uses the process-wide application theme. Icon colour and
 * size resolve field by field through setIconTheme overrides, so an unset field is taken from
 * further up. A theme override resets what lies above it. Clearing the application theme with
 * nullptr leaves ThemeData::fallback().
 */
#include "test_support.h"

#include "controls/theme/theme_norvo.h"
#include "controls/theme/theme_oskeldam.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_button_theme_extension.h"

#include <QWidget>

TEST(ThemeScope, NearestOverrideOrTheApplicationTheme)
{
    const auto app = ThemeOskeldam::instance().light();
    // The application theme is shared by the whole process, so each test sets its own before it
    // checks anything.
    ThemeScope::setApplicationTheme(app);
    QWidget window;
    auto *bar = new QWidget(&window);
    auto *item = new QWidget(bar);
    auto *inner = new QWidget(item);
    EXPECT_EQ(ThemeScope::of(inner), app);

    // The app bar gives its items the window's theme with the bar's icon colour and a button
    // extension with its three flags set.
    auto items = std::make_shared<ThemeData>(*app);
    items->iconTheme = items->iconTheme.withColor(Qt::white);
    items->extensions = {std::make_shared<ZDButtonThemeExtension>(std::nullopt, std::nullopt, std::nullopt,
                                                                  std::nullopt, true, true, true)};
    ThemeScope::setTheme(item, items);
    EXPECT_EQ(ThemeScope::of(inner), items);
    EXPECT_EQ(ThemeScope::of(item), items) << "the root itself is in its subtree";
    // bar is item's parent, outside item's subtree, so it still sees the application theme.
    EXPECT_EQ(ThemeScope::of(bar), app);
    EXPECT_EQ(ThemeScope::of(inner)->extension<ZDButtonThemeExtension>()->filledButtonShowsIcon, true);
    EXPECT_EQ(ThemeScope::iconColor(inner), QColor(Qt::white));
    // The override changed only the colour, so the size still resolves to 24.
    EXPECT_EQ(ThemeScope::iconSize(inner), 24);

    // Passing nullptr removes the override, and inner falls back to the application theme.
    ThemeScope::setTheme(item, nullptr);
    EXPECT_EQ(ThemeScope::of(inner), app);
}

TEST(ThemeScope, IconOverridesMergeOverTheThemesIconTheme)
{
    const auto app = ThemeNorvo::instance().light();  // icons in the primary colour
    ThemeScope::setApplicationTheme(app);
    QWidget window;
    auto *outer = new QWidget(&window);
    auto *inner = new QWidget(outer);
    EXPECT_EQ(ThemeScope::iconColor(inner), app->iconTheme.color);

    ThemeScope::setIconTheme(outer, IconThemeData{QColor(Qt::red), 18});
    // inner leaves the colour unset, so its colour keeps resolving upward to outer's red.
    ThemeScope::setIconTheme(inner, IconThemeData{std::nullopt, 32});
    EXPECT_EQ(ThemeScope::iconColor(inner), QColor(Qt::red)) << "colour from further up";
    EXPECT_EQ(ThemeScope::iconSize(inner), 32) << "size from the nearest";
    EXPECT_EQ(ThemeScope::iconSize(outer), 18);

    // A theme override between them resets the icon theme to that theme's.
    auto blue = std::make_shared<ThemeData>(*app);
    blue->iconTheme = IconThemeData{QColor(Qt::blue), std::nullopt};
    // Red from outer no longer reaches inner: its colour is now the theme's blue. The blue theme
    // leaves the size unset, so inner's own size of 32 still applies.
    ThemeScope::setTheme(inner, blue);
    EXPECT_EQ(ThemeScope::iconColor(inner), QColor(Qt::blue));
    EXPECT_EQ(ThemeScope::iconSize(inner), 32);
    // Clearing the process-wide theme keeps this test's theme from leaking into later tests.
    ThemeScope::setApplicationTheme(nullptr);
    EXPECT_EQ(ThemeScope::applicationTheme(), ThemeData::fallback());
}
