/*
 * Checks that ThemeApplier pushes a theme into the application's palette, style sheet and
 * ThemeScope, and animates the palette when the theme switches. It also checks that the applier
 * follows the theme and dark mode models. Each test holds an ApplicationLookGuard around its
 * applier. The animation test runs the real event loop until the applier stops animating.
 */
#include "application_look_guard.h"
#include "test_support.h"

#include "controls/theme/i_theme.h"
#include "controls/theme/theme_applier.h"
#include "controls/theme/theme_jx.h"
#include "controls/theme/theme_norvo.h"
#include "controls/theme/theme_palette.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/theme_style_sheet.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "controls/theme/zd_theme_model.h"
#include "foundation/application/zd_preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Runs the event loop until cond holds (the wait limit is only a safety net).
template <class Cond>
bool spinUntil(Cond cond)
{
    QElapsedTimer clock;
    clock.start();
    // The loop runs in 5 ms slices so timers and animations advance. It stops when the condition
    // holds or the wait limit passes, and the result is the condition as it stands at that point.
    while (!cond() && clock.elapsed() < kWaitLimitMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return cond();
}

QColor windowColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Window);
}

}  // namespace

TEST(ThemeApplier, FirstApplySetsStylePaletteSheetAndScope)
{
    ApplicationLookGuard look;
    ThemeApplier applier;
    const auto light = ThemeNorvo::instance().light();
    applier.apply(light);
    EXPECT_EQ(QApplication::palette(), ThemePalette::fromTheme(*light));
    EXPECT_EQ(qApp->styleSheet(), ThemeStyleSheet::fromTheme(*light));
    EXPECT_EQ(ThemeScope::applicationTheme(), light);
    // A first apply sets everything at once, with no animation.
    EXPECT_FALSE(applier.isAnimating());
}

TEST(ThemeApplier, ASwitchAnimatesThePaletteAndSetsTheSheetAtTheEnd)
{
    ApplicationLookGuard look;
    ThemeApplier applier;
    const auto light = ThemeJX::instance().light();
    const auto dark = ThemeJX::instance().dark();
    applier.apply(light);
    // Setting the duration before the second apply makes that switch animate.
    applier.setDuration(120);
    applier.apply(dark);
    EXPECT_TRUE(applier.isAnimating());
    EXPECT_EQ(ThemeScope::applicationTheme(), dark) << "the kit's widgets take the new theme at once";
    // The style sheet keeps the old theme until the palette animation ends.
    EXPECT_EQ(qApp->styleSheet(), ThemeStyleSheet::fromTheme(*light)) << "not yet";

    ASSERT_TRUE(spinUntil([&] { return !applier.isAnimating(); }));
    EXPECT_EQ(QApplication::palette(), ThemePalette::fromTheme(*dark));
    EXPECT_EQ(qApp->styleSheet(), ThemeStyleSheet::fromTheme(*dark));
}

TEST(ThemePalette, LerpGoesRoleByRoleBetweenTheTwo)
{
    const QPalette light = ThemePalette::fromTheme(*ThemeJX::instance().light());
    const QPalette dark = ThemePalette::fromTheme(*ThemeJX::instance().dark());
    EXPECT_EQ(ThemePalette::lerp(light, dark, 0), light);
    EXPECT_EQ(ThemePalette::lerp(light, dark, 1), dark);
    const QColor half = ThemePalette::lerp(light, dark, 0.5).color(QPalette::Disabled, QPalette::Window);
    // Disabled Window goes from white to black here; 255 × 0.5 = 127.5 comes out as 127.
    EXPECT_EQ(half, QColor(127, 127, 127)) << "white to black";
}

TEST(ThemeApplier, FollowsTheThemeAndTheDarkModeModels)
{
    QTemporaryDir dir;
    // The models' preferences go to a temporary file for this test, and the store file is reset at
    // its end.
    ZDPreferences::setStoreFile(dir.filePath("prefs.ini"));
    auto themes = std::make_shared<ZDThemeModel>();
    auto darkMode = std::make_shared<ZDDarkModeModel>();
    ApplicationLookGuard look;
    ThemeApplier applier;
    // Zero duration makes each change apply fully at the next pump.
    applier.setDuration(0);
    applier.follow(themes, darkMode);
    EXPECT_EQ(applier.current(), themes->light());

    darkMode->toggleMode();
    pump();
    EXPECT_EQ(applier.current(), themes->dark());
    EXPECT_EQ(windowColor(), themes->dark()->scaffoldBackgroundColor);

    // Changing the theme while dark keeps dark mode, so the applier takes Brekkel's dark variant.
    themes->setTheme(ZDTheme::Brekkel);
    pump();
    EXPECT_EQ(applier.current(), ZDThemes::instance(ZDTheme::Brekkel).dark());
    ZDPreferences::setStoreFile({});
}
