/*
 * Checks how BaseTheme turns four brand colours and its Options into a light and a dark ThemeData,
 * and how the derived themes (ThemeNorvo, ThemeBrekkel, ThemeJX, ThemeOskeldam) replace parts of
 * that result. Every test reads the finished data through light() and dark(), so it sees the state
 * after all overrides, including extension lists where a default button and dialog extension are
 * added when the list lacks one. Expected colours are built with the same ColorExtension helpers
 * (darken, lighten, monochrome, mostContrastingBlackOrWhite), so each check pins which helper and
 * which brand colour feed a field. The last test walks every ZDTheme and requires icons to reach a
 * 3:1 contrast against the page.
 */
#include "test_support.h"

#include "colors/color_extension.h"
#include "controls/theme/base_theme.h"
#include "controls/theme/theme_brekkel.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_jx.h"
#include "controls/theme/theme_norvo.h"
#include "controls/theme/theme_oskeldam.h"
#include "controls/theme/zd_button_theme_extension.h"
#include "controls/theme/zd_dialog_theme_extension.h"
#include "controls/theme/zd_contrast.h"
#include "controls/theme/zd_theme.h"

namespace {

const QColor white = argb(0xFFFFFFFF);
const QColor black = argb(0xFF000000);
// Expected dark app-bar background for ThemeNorvo, ThemeBrekkel and ThemeJX, computed with the
// same helper rather than written as a literal.
const QColor lightGrey = ColorExtension::darken(white, 100);  // the firm's dark app bars

// Builds a BaseTheme from one fixed set of brand colours. The tests show where each goes: the
// first becomes the light indicator colour, the second the light primary colour, and the third the
// light dialog header.
std::shared_ptr<const BaseTheme> plain(BaseTheme::Options options = {})
{
    return BaseTheme::create(argb(0xFFED2E1C), argb(0xFF005CB2), argb(0xFF00ADF0), argb(0xFFCCF1FF),
                             std::move(options));
}

}  // namespace

TEST(BaseTheme, WithoutExtensionListsAddsTheDefaultButtonAndDialogExtensions)
{
    const auto theme = plain();
    // Both modes must carry the same pair of defaults; SCOPED_TRACE tags each failure with the
    // mode it came from.
    for (const auto &data : {theme->light(), theme->dark()}) {
        const bool light = data->isLight();
        SCOPED_TRACE(light ? "light" : "dark");
        // With no extension lists in Options, each mode holds exactly the two defaults and nothing
        // else.
        ASSERT_EQ(data->extensions.size(), 2u);
        const auto *button = dynamic_cast<const ZDButtonThemeExtension *>(data->extensions[0].get());
        const auto *dialog = dynamic_cast<const ZDDialogThemeExtension *>(data->extensions[1].get());
        ASSERT_TRUE(button && dialog) << "button first, dialog second";
        // The last three arguments are empty optionals, so the default button extension leaves
        // those settings unset.
        EXPECT_EQ(*button, ZDButtonThemeExtension(50, 50, 10, 5, std::nullopt, std::nullopt, std::nullopt));

        const QColor background = light ? white : black;
        // In light mode the header is the third brand colour as given; in dark mode it is the
        // monochrome of the second, the same grey used as the dark primary colour in the next
        // test.
        const QColor header = light ? argb(0xFF00ADF0) : ColorExtension::monochrome(argb(0xFF005CB2));
        EXPECT_EQ(dialog->headerBackground, header);
        EXPECT_EQ(dialog->bodyBackground, background);
        // The footer is one fixed colour in light mode and that colour darkened by 200 in dark
        // mode, while its foreground stays black in both.
        EXPECT_EQ(dialog->footerBackground, light ? argb(0xFFCFCFCF) : ColorExtension::darken(argb(0xFFCFCFCF), 200));
        // The header foreground is picked by contrast, so it follows whichever header colour the
        // mode uses.
        EXPECT_EQ(dialog->headerForeground, ColorExtension::mostContrastingBlackOrWhite(header));
        EXPECT_EQ(dialog->bodyForeground, light ? black : white);
        EXPECT_EQ(dialog->footerForeground, black);
        // extension<T>() returns the very object held in the list, not an equal copy.
        EXPECT_EQ(data->extension<ZDDialogThemeExtension>(), dialog);
    }
}

TEST(BaseTheme, KeepsItsOwnButtonExtensionAndStillGetsTheDialogDefault)
{
    BaseTheme::Options options;
    // The light list gets only a button extension and the dark list only a dialog extension, so
    // each list lacks the other default.
    options.extensions = {std::make_shared<ZDButtonThemeExtension>(1, 2, 3, 4, true, false, true)};
    options.extensionsDark = {std::make_shared<ZDDialogThemeExtension>()};
    const auto theme = plain(options);

    const auto &light = theme->light()->extensions;
    ASSERT_EQ(light.size(), 2u);
    // Compares shared pointers, so the theme must keep the caller's instance instead of replacing
    // it with a default.
    EXPECT_EQ(light[0], options.extensions[0]) << "the theme's own instance";
    EXPECT_NE(theme->light()->extension<ZDDialogThemeExtension>(), nullptr);

    // The dark list brings its own dialog extension: no default is added there.
    const auto &dark = theme->dark()->extensions;
    ASSERT_EQ(dark.size(), 2u);
    // The given dialog extension sits at index 1, so the added default button extension goes
    // before it, which keeps the button-then-dialog order of the first test.
    EXPECT_EQ(dark[1], options.extensionsDark[0]);
}

TEST(BaseTheme, DarkGreysTheBrandColoursButNotAnExplicitAppBar)
{
    BaseTheme::Options options;
    options.appBar = argb(0xFFE4007A);
    const auto theme = plain(options);
    const ThemeData &dark = *theme->dark();
    // Each brand-derived colour in dark mode must pass isGrey; the stream prints the failing
    // colour's name.
    for (const QColor &c : {dark.primaryColor, dark.colorScheme.primary, dark.colorScheme.secondary,
                            dark.colorScheme.tertiary, dark.indicatorColor, dark.highlightColor,
                            *dark.floatingActionButtonTheme.backgroundColor, *dark.snackBarTheme.backgroundColor})
        EXPECT_TRUE(isGrey(c)) << c.name().toStdString();
    // An explicit appBar colour is exempt from greying and reaches the dark data unchanged.
    EXPECT_EQ(dark.appBarTheme.backgroundColor, argb(0xFFE4007A));
    EXPECT_EQ(dark.primaryColor, ColorExtension::monochrome(argb(0xFF005CB2)));

    const ThemeData &light = *theme->light();
    EXPECT_EQ(light.primaryColor, argb(0xFF005CB2));
    EXPECT_EQ(light.indicatorColor, argb(0xFFED2E1C));
    // The light highlight is a fixed colour and is not taken from the brand colours.
    EXPECT_EQ(light.highlightColor, argb(0xFFCFD8DC));
}

TEST(BaseTheme, FillsTheComponentsFromTheBrandColours)
{
    const auto theme = plain();
    const ThemeData &d = *theme->light();
    const QColor primary = argb(0xFF005CB2);
    // Dark and light variants of the primary colour are darkened and lightened by the same amount,
    // 75.
    EXPECT_EQ(d.primaryColorDark, ColorExtension::darken(primary, 75));
    EXPECT_EQ(d.primaryColorLight, ColorExtension::lighten(primary, 75));
    EXPECT_EQ(d.scaffoldBackgroundColor, white);
    EXPECT_EQ(d.dialogBackgroundColor, argb(0xFFEAEAEA));
    EXPECT_EQ(d.disabledColor, argb(0xFFDCDCDC));
    EXPECT_EQ(d.colorScheme.onPrimary, white);
    EXPECT_EQ(d.colorScheme.tertiaryContainer, argb(0xFFCFCFCF));
    EXPECT_EQ(d.colorScheme.surface, white);
    EXPECT_EQ(d.colorScheme.error, ColorScheme::fromSeed(ColorScheme::baselineSeed, Brightness::light).error)
        << "entries not named stay the base scheme's";
    // The body, title and text themes used on primary colour get identical sizes.
    for (const TextTheme *t : {&d.textTheme, &d.primaryTextTheme}) {
        EXPECT_EQ(t->bodyLarge.fontSize, 14);
        EXPECT_EQ(t->bodyMedium.fontSize, 14);
        EXPECT_EQ(t->bodySmall.fontSize, 14);
        EXPECT_EQ(t->titleLarge.fontSize, 18);
        EXPECT_EQ(t->titleMedium.fontSize, 16) << "others keep the toolkit's size";
    }
    EXPECT_EQ(d.appBarTheme.backgroundColor, primary);
    EXPECT_EQ(d.appBarTheme.foregroundColor, white);
    EXPECT_EQ(d.appBarTheme.toolbarHeight, 56);
    EXPECT_EQ(d.appBarTheme.actionsIconTheme->color, white);
    EXPECT_EQ(d.iconTheme.color, primary);
    EXPECT_EQ(d.snackBarTheme.contentTextStyle->fontSize, 12);
    EXPECT_EQ(d.tooltipTheme.decoration->color, argb(0xFF009688));
    EXPECT_EQ(d.tooltipTheme.decoration->border->color, argb(0xFFCFD8DC));
    EXPECT_EQ(d.tooltipTheme.decoration->borderRadius, 0);
    // 20/3 has no exact binary value, so the comparison uses a floating-point tolerance.
    EXPECT_DOUBLE_EQ(d.tooltipTheme.padding->left, 20.0 / 3.0);
    EXPECT_EQ(d.floatingActionButtonTheme.foregroundColor, white);
    EXPECT_EQ(d.tabBarTheme.labelColor, black);
    EXPECT_EQ(d.dialogTheme.backgroundColor, white);
    // The dark dialog background follows the greyed dark primary colour instead of the scaffold's
    // black.
    EXPECT_EQ(theme->dark()->dialogTheme.backgroundColor, theme->dark()->primaryColor);

    // Text buttons take the base scheme's colours, from before the brand colours.
    const ColorScheme baseScheme = ColorScheme::fromSeed(ColorScheme::baselineSeed, Brightness::light);
    EXPECT_EQ(d.textButtonTheme->backgroundColor->all, baseScheme.surface);
    // A disabled text button's foreground equals the fixed disabled colour set on disabledColor
    // above.
    EXPECT_EQ(d.textButtonTheme->foregroundColor->resolve(WidgetState::disabled), argb(0xFFDCDCDC));
    EXPECT_EQ(d.textButtonTheme->foregroundColor->resolve({}), baseScheme.onSurface);
}

TEST(BaseTheme, ButtonShapesFollowTheFlag)
{
    const auto own = plain();
    const ButtonStyle &filled = *own->light()->filledButtonTheme;
    ASSERT_TRUE(filled.shape.has_value());
    EXPECT_EQ(filled.shape->radius, 5);
    // The filled shape has a transparent side of width 2, so it takes up border room without
    // drawing a visible border.
    EXPECT_EQ(filled.shape->side, (BorderSide{Qt::transparent, 2, true}));
    // Elevated buttons get the same style as filled buttons.
    EXPECT_EQ(own->light()->elevatedButtonTheme, own->light()->filledButtonTheme);
    EXPECT_EQ(own->light()->outlinedButtonTheme->shape->radius, 5);
    // Outlined buttons share the radius but set no side, so their outline is not replaced.
    EXPECT_FALSE(own->light()->outlinedButtonTheme->shape->side.has_value());
    // Overlay alpha is 25 while pressed and 15 in every other state.
    EXPECT_EQ(filled.overlayColor->resolve(WidgetState::pressed).alpha(), 25);
    EXPECT_EQ(filled.overlayColor->resolve({}).alpha(), 15);

    BaseTheme::Options options;
    // withDefaultButtonShapes leaves the shape empty on all three button styles in both modes, so
    // the toolkit's own shapes apply.
    options.withDefaultButtonShapes = true;
    const auto toolkit = plain(options);
    for (const auto &data : {toolkit->light(), toolkit->dark()}) {
        EXPECT_FALSE(data->filledButtonTheme->shape.has_value());
        EXPECT_FALSE(data->elevatedButtonTheme->shape.has_value());
        EXPECT_FALSE(data->outlinedButtonTheme->shape.has_value());
    }
}

TEST(BaseTheme, AppBarForegroundFromOnAppBar)
{
    BaseTheme::Options options;
    options.appBar = white;
    options.onAppBar = argb(0xFF1A255E);
    const auto theme = plain(options);
    // onAppBar sets the light app-bar foreground directly.
    EXPECT_EQ(theme->light()->appBarTheme.foregroundColor, argb(0xFF1A255E));
    EXPECT_EQ(theme->dark()->appBarTheme.foregroundColor, white) << "contrast of its grey";
    EXPECT_EQ(theme->dark()->appBarTheme.backgroundColor, white) << "given colour, unchanged";
}

TEST(ThemeNorvo, AppBarIsWhiteInLightAndLightGreyInDark)
{
    const ThemeNorvo &norvo = ThemeNorvo::instance();
    const AppBarTheme &light = norvo.light()->appBarTheme;
    EXPECT_EQ(light.backgroundColor, white);
    EXPECT_EQ(light.foregroundColor, argb(0xFF1E358C));
    EXPECT_EQ(light.iconTheme->color, argb(0xFF1E358C));
    EXPECT_FALSE(light.toolbarHeight.has_value()) << "a new app-bar theme, not the base rule's";

    // The override reached the dark data too (a constructor's virtual call would not have).
    const AppBarTheme &dark = norvo.dark()->appBarTheme;
    EXPECT_EQ(dark.backgroundColor, lightGrey);
    EXPECT_EQ(dark.foregroundColor, black);
    EXPECT_EQ(dark.iconTheme->color, black);
    // ThemeDefaults::appBar, run over the finished dark data, also gives black action icons, so
    // the default rule agrees with the override.
    EXPECT_EQ(ThemeDefaults::appBar(*norvo.dark()).actionsIconTheme->color, black);
}

TEST(ThemeBrekkel, IconsAndAppBar)
{
    const ThemeBrekkel &brekkel = ThemeBrekkel::instance();
    EXPECT_EQ(brekkel.light()->iconTheme.color, black);
    // Brekkel's dark icons use the same fixed colour that ThemeNorvo's dark icons are checked
    // against in the last test.
    EXPECT_EQ(brekkel.dark()->iconTheme.color, argb(0xFFC0C0C0));
    EXPECT_EQ(brekkel.light()->appBarTheme.backgroundColor, argb(0xFFF7F7F7));
    EXPECT_EQ(brekkel.light()->appBarTheme.foregroundColor, argb(0xFF1A255E));
    const AppBarTheme &dark = brekkel.dark()->appBarTheme;
    EXPECT_EQ(dark.backgroundColor, lightGrey);
    EXPECT_EQ(dark.foregroundColor, black);
    EXPECT_EQ(dark.iconTheme->color, black);
    EXPECT_EQ(dark.actionsIconTheme->color, black) << "no white on light grey";
    // Unlike ThemeNorvo, Brekkel's dark app bar keeps the toolbar height of 56.
    EXPECT_EQ(dark.toolbarHeight, 56);

    const auto &extensions = brekkel.light()->extensions;
    ASSERT_EQ(extensions.size(), 8u) << "six, the light scaffold one and the default dialog";
    // Brekkel's button extension differs from the default in its second value and sets all three
    // flags explicitly to false.
    EXPECT_EQ(*brekkel.light()->extension<ZDButtonThemeExtension>(),
              ZDButtonThemeExtension(50, 37.5, 10, 5, false, false, false));
}

TEST(ThemeJX, DarkAppBarIsReadable)
{
    const ThemeJX &jx = ThemeJX::instance();
    EXPECT_EQ(jx.light()->appBarTheme.backgroundColor, white);
    EXPECT_EQ(jx.light()->appBarTheme.foregroundColor, argb(0xFFE4007A));
    const AppBarTheme &dark = jx.dark()->appBarTheme;
    EXPECT_EQ(dark.backgroundColor, lightGrey);
    EXPECT_EQ(dark.foregroundColor, black);
    EXPECT_EQ(dark.actionsIconTheme->color, black);
    EXPECT_EQ(jx.dark()->extensions.size(), 9u) << "five, three dark ones and the default dialog";
}

// Copying the light data and flipping only colorScheme.brightness flips isLight(), so no other
// field takes part in the answer.
TEST(ThemeData, IsLightReadsOnlyTheScheme)
{
    ThemeData data = *ThemeOskeldam::instance().light();
    EXPECT_TRUE(data.isLight());
    data.colorScheme.brightness = Brightness::dark;
    EXPECT_FALSE(data.isLight());
}

TEST(BaseTheme, IconsStandOutFromThePageInBothModes)
{
    // The brand greys of dark mode are too dark for icons on the black page for most themes:
    // check boxes and drop-down arrows would hardly be seen there.
    for (ZDTheme theme : ZDThemes::values)
        for (const auto &data : {ZDThemes::instance(theme).light(), ZDThemes::instance(theme).dark()}) {
            SCOPED_TRACE(ZDThemes::name(theme).toStdString() + (data->isLight() ? " light" : " dark"));
            // Each theme and mode must reach a ratio of at least 3 between the icon colour and the
            // scaffold background.
            EXPECT_GE(ZDContrast::ratio(*data->iconTheme.color, data->scaffoldBackgroundColor), 3.0);
        }
    // Spot checks of the fixed icon colours for ThemeNorvo in both modes.
    EXPECT_EQ(ThemeNorvo::instance().dark()->iconTheme.color, argb(0xFFC0C0C0));
    EXPECT_EQ(ThemeNorvo::instance().light()->iconTheme.color, argb(0xFF1E358C));
}
