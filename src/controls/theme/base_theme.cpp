/*
 * Turns four brand colours and options into light and dark ThemeData, built on Material 3 data
 * seeded from the baseline seed. from() first builds a Brand that keeps the colours as given in
 * light mode and uses their monochrome greys in dark mode. Each style helper then fills one part
 * of the theme from that Brand. computeThemeData runs from() for light, then for dark, and has to
 * follow construction, which create() ensures through finish(). Extensions from the options win,
 * and the default button and dialog extensions are appended only for kinds that are missing.
 */
#include "base_theme.h"

#include "colors/color_extension.h"
#include "zd_button_theme_extension.h"
#include "zd_contrast.h"
#include "zd_dialog_theme_extension.h"

#include <utility>

namespace {

const QColor kWhite(0xFFFFFFFF);
const QColor kFooter(0xFFCFCFCF);          // dialog footer, tertiary container
const QColor kDialogBackground(0xFFEAEAEA);
const QColor kDisabled(0xFFDCDCDC);
const QColor kTooltipFill(0xFF009688);     // teal
const QColor kUnselectedTab(0xFF9E9E9E);   // readable on both the white and the black background
const QColor kDarkIcon(0xFFC0C0C0);        // icons on the black page where the brand grey is too dark
// The one shape of dialogs (and date pickers, which this system does not show).
const RoundedRectangleBorder kDialogShape{8, std::nullopt};
constexpr double kButtonRadius = 5;

// Picks black or white, whichever contrasts more with c, for text and icons drawn on it.
QColor contrast(const QColor &c)
{
    return ColorExtension::mostContrastingBlackOrWhite(c);
}

QColor withAlpha(const QColor &c, int alpha)
{
    QColor r = c;
    r.setAlpha(alpha);
    return r;
}

// The brand colours after step 2: as given in light mode, their greys in dark mode.
struct Brand {
    QColor primary, secondary, tertiary, indicator, highlight, background;
    bool light;
};

// Starts from the base scheme, so any field not assigned here keeps its base value. Containers and
// surfaces all take the page background, and the tertiary container takes the footer grey.
ColorScheme styleColorScheme(const ColorScheme &base, const Brand &b)
{
    ColorScheme s = base;
    s.primary = b.primary;
    s.onPrimary = contrast(b.primary);
    s.primaryContainer = b.background;
    s.onPrimaryContainer = contrast(b.background);
    s.inversePrimary = b.secondary;
    s.secondary = b.secondary;
    s.onSecondary = contrast(b.secondary);
    s.secondaryContainer = b.background;
    s.onSecondaryContainer = contrast(b.background);
    s.tertiary = b.tertiary;
    s.onTertiary = contrast(b.tertiary);
    s.tertiaryContainer = kFooter;
    s.onTertiaryContainer = contrast(kFooter);
    s.surface = b.background;
    s.surfaceTint = b.background;
    s.surfaceContainer = b.background;
    return s;
}

// Body texts become size 14 and the large title 18; all other styles keep their base sizes.
TextTheme styleTextTheme(TextTheme t)
{
    t.bodyLarge = t.bodyLarge.withSize(14);
    t.bodyMedium = t.bodyMedium.withSize(14);
    t.bodySmall = t.bodySmall.withSize(14);
    t.titleLarge = t.titleLarge.withSize(18);
    return t;
}

AppBarTheme styleAppBarTheme(const ThemeData &base, const QColor &primary, const BaseTheme::Options &o, bool light)
{
    QColor foreground = contrast(primary);
    // In dark mode the given foreground is not used as is: black or white is taken, whichever
    // contrasts more with its grey.
    if (o.onAppBar)
        foreground = light ? *o.onAppBar : contrast(ColorExtension::monochrome(*o.onAppBar));
    AppBarTheme a = base.appBarTheme;
    a.backgroundColor = o.appBar.value_or(primary);
    a.foregroundColor = foreground;
    a.toolbarHeight = 56;
    // Leading and trailing icon themes both take the foreground colour and keep the base icon
    // theme's other settings.
    const IconThemeData icons = base.appBarTheme.iconTheme.value_or(IconThemeData{}).withColor(foreground);
    a.iconTheme = icons;
    a.actionsIconTheme = icons;
    return a;
}

std::optional<RoundedRectangleBorder> buttonShape(bool withDefaultButtonShapes, std::optional<BorderSide> side)
{
    // nullopt leaves the shape to the toolkit; otherwise the corners have radius 5.
    if (withDefaultButtonShapes)
        return std::nullopt;
    return RoundedRectangleBorder{kButtonRadius, side};
}

WidgetStateColor overlay(const QColor &c)
{
    // The first two states get the colour at alpha 15 and 25 of 255, about 6% and 10%, and the
    // other two stay unset.
    return {withAlpha(c, 15), withAlpha(c, 25), std::nullopt, std::nullopt};
}

// Filled and elevated buttons.
ButtonStyle styleButton(const Brand &b, bool withDefaultButtonShapes)
{
    ButtonStyle s;
    s.backgroundColor = WidgetStateColor::allStates(b.primary);
    s.foregroundColor = WidgetStateColor::allStates(contrast(b.primary));
    s.iconColor = s.foregroundColor;
    s.overlayColor = overlay(b.background);
    s.padding = EdgeInsets{};
    // The side is transparent but 2 wide, like the primary-coloured border of outlined buttons.
    s.shape = buttonShape(withDefaultButtonShapes, BorderSide{Qt::transparent, 2, true});
    return s;
}

ButtonStyle styleOutlinedButtonTheme(const Brand &b, bool withDefaultButtonShapes)
{
    ButtonStyle s;
    s.iconColor = WidgetStateColor::allStates(b.primary);
    s.overlayColor = overlay(b.primary);
    s.padding = EdgeInsets{};
    s.side = BorderSide{b.primary, 2, true};
    s.shape = buttonShape(withDefaultButtonShapes, std::nullopt);
    return s;
}

ButtonStyle styleTextButtonTheme(const ThemeData &base, const Brand &b)
{
    const ColorScheme &s = base.colorScheme;  // before the brand colours replace it
    ButtonStyle t;
    t.backgroundColor = WidgetStateColor::allStates(s.surface);
    // The fourth state takes the kit's disabled grey; the two middle states are left unset.
    t.foregroundColor = WidgetStateColor{s.onSurface, std::nullopt, std::nullopt, kDisabled};
    t.overlayColor = overlay(b.background);
    t.iconColor = WidgetStateColor::allStates(s.onSurface);
    return t;
}

ThemeExtensions styleExtensions(const BaseTheme::Options &o, const Brand &b)
{
    // Extensions shared by both modes come first, then those of the current mode.
    ThemeExtensions list = o.extensions;
    const ThemeExtensions &modeList = b.light ? o.extensionsLight : o.extensionsDark;
    list.insert(list.end(), modeList.begin(), modeList.end());
    auto has = [&](const std::type_info &kind) {
        for (const auto &e : list)
            if (e->kind() == kind)
                return true;
        return false;
    };
    // A default is appended only when no extension of its kind is present, so one given in the
    // options replaces it.
    if (!has(typeid(ZDButtonThemeExtension)))
        list.push_back(std::make_shared<ZDButtonThemeExtension>(50, 50, 10, 5, std::nullopt, std::nullopt, std::nullopt));
    if (!has(typeid(ZDDialogThemeExtension))) {
        // In dark mode the header is the grey of the primary, and the footer is the footer grey
        // darkened by 200.
        const QColor header = b.light ? b.secondary : ColorExtension::monochrome(b.primary);
        const QColor footer = b.light ? kFooter : ColorExtension::darken(kFooter, 200);
        list.push_back(std::make_shared<ZDDialogThemeExtension>(header, b.background, footer, contrast(header),
                                                                contrast(b.background), contrast(kFooter)));
    }
    return list;
}

}  // namespace

BaseTheme::BaseTheme(const QColor &indicatorColor, const QColor &primaryColor, const QColor &secondaryColor,
                     const QColor &tertiaryColor, Options options)
    : indicatorColor(indicatorColor), primaryColor(primaryColor), secondaryColor(secondaryColor),
      tertiaryColor(tertiaryColor), options(std::move(options))
{
}

std::shared_ptr<const BaseTheme> BaseTheme::create(const QColor &indicatorColor, const QColor &primaryColor,
                                                   const QColor &secondaryColor, const QColor &tertiaryColor,
                                                   Options options)
{
    return finish(std::shared_ptr<BaseTheme>(
        new BaseTheme(indicatorColor, primaryColor, secondaryColor, tertiaryColor, std::move(options))));
}

QColor BaseTheme::darkAppBarBackground()
{
    return ColorExtension::darken(kWhite, 100);
}

AppBarTheme BaseTheme::withDarkAppBarColors(AppBarTheme appBar)
{
    // The contrast of white is black, used here for the text and both icon themes.
    const QColor black = contrast(kWhite);
    appBar.backgroundColor = darkAppBarBackground();
    appBar.foregroundColor = black;
    appBar.iconTheme = appBar.iconTheme.value_or(IconThemeData{}).withColor(black);
    // Copied after iconTheme is set, so the trailing icons get the same black theme.
    appBar.actionsIconTheme = appBar.iconTheme;
    return appBar;
}

void BaseTheme::computeThemeData()
{
    // Both modes start from the same baseline seed and differ only in brightness, which is how
    // from() tells them apart.
    m_light = std::make_shared<const ThemeData>(
        from(ThemeData::material3(ColorScheme::fromSeed(ColorScheme::baselineSeed, Brightness::light))));
    m_dark = std::make_shared<const ThemeData>(
        from(ThemeData::material3(ColorScheme::fromSeed(ColorScheme::baselineSeed, Brightness::dark))));
}

ThemeData BaseTheme::from(const ThemeData &base) const
{
    // Any brightness other than dark counts as light.
    const bool light = base.colorScheme.brightness != Brightness::dark;
    auto brand = [&](const QColor &c) { return light ? c : ColorExtension::monochrome(c); };
    // Example: in dark mode every brand colour becomes its monochrome grey and the background
    // becomes the contrast of white, which is black; in light mode the background is white.
    const Brand b{brand(primaryColor),   brand(secondaryColor),   brand(tertiaryColor), brand(indicatorColor),
                  brand(QColor(highlight)), light ? kWhite : contrast(kWhite), light};

    ThemeData d = base;
    d.primaryColor = b.primary;
    // Darkened and lightened by 75 from the brand primary, which in dark mode is already a grey.
    d.primaryColorDark = ColorExtension::darken(b.primary, 75);
    d.primaryColorLight = ColorExtension::lighten(b.primary, 75);
    d.highlightColor = b.highlight;
    d.indicatorColor = b.indicator;
    d.disabledColor = kDisabled;
    d.scaffoldBackgroundColor = b.background;
    d.canvasColor = b.background;
    d.cardColor = b.background;
    d.dialogBackgroundColor = kDialogBackground;
    d.colorScheme = styleColorScheme(base.colorScheme, b);
    d.textTheme = styleTextTheme(base.textTheme);
    d.primaryTextTheme = styleTextTheme(base.primaryTextTheme);
    d.appBarTheme = styleAppBarTheme(base, b.primary, options, light);

    d.drawerTheme.backgroundColor = b.background;
    d.drawerTheme.shape = RoundedRectangleBorder{0, std::nullopt};
    // Dark dialogs take the primary grey rather than the black page background.
    d.dialogTheme.backgroundColor = light ? b.background : b.primary;
    d.dialogTheme.shape = kDialogShape;

    const ButtonStyle button = styleButton(b, options.withDefaultButtonShapes);
    d.elevatedButtonTheme = button;
    d.filledButtonTheme = button;
    d.textButtonTheme = styleTextButtonTheme(base, b);
    d.outlinedButtonTheme = styleOutlinedButtonTheme(b, options.withDefaultButtonShapes);

    // Icons take the brand colour. In dark mode that is a grey, for most brands so dark that a
    // check box or a drop-down arrow on the black page could hardly be seen: those take a light
    // grey instead.
    d.iconTheme = base.iconTheme.withColor(light ? b.primary : ZDContrast::readable(b.primary, kDarkIcon, b.background));
    // Snack bars are filled with the primary and get size-12 text in its contrast colour, merged
    // over the base content style so its other settings remain.
    d.snackBarTheme.backgroundColor = b.primary;
    d.snackBarTheme.contentTextStyle =
        base.snackBarTheme.contentTextStyle.value_or(TextStyle{}).merge(TextStyle{12, std::nullopt, contrast(b.primary)});
    d.floatingActionButtonTheme.backgroundColor = b.indicator;
    d.floatingActionButtonTheme.foregroundColor = contrast(b.indicator);
    // Tab labels contrast with the page background, so they are black on the light page and white
    // on the dark one.
    d.tabBarTheme.labelColor = contrast(b.background);
    d.tabBarTheme.unselectedLabelColor = kUnselectedTab;
    d.tooltipTheme.decoration = BoxDecoration{kTooltipFill, BorderSide{QColor(highlight), 1, true}, 0};
    d.tooltipTheme.textStyle =
        base.tooltipTheme.textStyle.value_or(TextStyle{}).merge(TextStyle{12, std::nullopt, contrast(kTooltipFill)});
    // 20/3, about 6.67, on each side.
    d.tooltipTheme.padding = EdgeInsets::all(20.0 / 3.0);
    d.popupMenuTheme.color = b.background;
    d.popupMenuTheme.surfaceTintColor = b.background;
    // The extensions depend on the mode, because the defaults use the brand greys and each mode
    // adds its own list.
    d.extensions = styleExtensions(options, b);
    return d;
}
