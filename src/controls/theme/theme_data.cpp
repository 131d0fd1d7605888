/*
 * Builds the toolkit's Material 3 theme data from a colour scheme and estimates whether a colour
 * is light or dark from its relative luminance. It also supplies one shared fallback instance and
 * compares theme data field by field, extensions included.
 */
#include "theme_data.h"

#include <cmath>

namespace {

double linearComponent(double c)
{
    // Converts an sRGB channel in 0..1 to linear light: a straight line at or below 0.03928, a
    // power curve above it.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

Brightness ThemeData::estimateBrightnessForColor(const QColor &color)
{
    const double luminance = 0.2126 * linearComponent(color.redF()) + 0.7152 * linearComponent(color.greenF()) +
                             0.0722 * linearComponent(color.blueF());
    constexpr double threshold = 0.15;
    // The luminance plus 0.05, squared, is compared with 0.15, so luminance above about 0.337
    // counts as light. White gives 1.1025 (light) and black gives 0.0025 (dark).
    return (luminance + 0.05) * (luminance + 0.05) > threshold ? Brightness::light : Brightness::dark;
}

ThemeData ThemeData::material3(const ColorScheme &scheme)
{
    const bool dark = scheme.brightness == Brightness::dark;
    ThemeData d;
    d.colorScheme = scheme;

    // Light windows take the primary colour for their primary surfaces, dark ones the surface.
    d.primaryColor = dark ? scheme.surface : scheme.primary;
    // The indicator contrasts with primaryColor: onPrimary on the light primary, onSurface on the
    // dark surface.
    d.indicatorColor = dark ? scheme.onSurface : scheme.onPrimary;
    d.primaryColorLight = dark ? QColor::fromRgba(0xFF9E9E9E) : QColor::fromRgba(0xFFBBDEFB);  // grey 500, blue 100
    d.primaryColorDark = dark ? QColor::fromRgba(0xFF000000) : QColor::fromRgba(0xFF1976D2);   // black, blue 700
    d.canvasColor = scheme.surface;
    d.scaffoldBackgroundColor = scheme.surface;
    d.cardColor = scheme.surface;
    d.dialogBackgroundColor = scheme.surface;
    d.disabledColor = dark ? QColor::fromRgba(0x62FFFFFF) : QColor::fromRgba(0x61000000);   // white 38 %, black 38 %
    d.highlightColor = dark ? QColor::fromRgba(0x40CCCCCC) : QColor::fromRgba(0x66BCBCBC);

    // Material 2021 typography: text on the background in onSurface; on the primary colour in
    // the light or dark text colour that the primary colour asks for.
    d.textTheme = TextTheme::material2021(scheme.onSurface);
    // Text on the primary colour is chosen by primaryColor's estimated brightness, not by the
    // scheme. A dark primary in a light scheme gets lightText, which in a light scheme is the
    // surface colour.
    const bool primaryIsDark = estimateBrightnessForColor(d.primaryColor) == Brightness::dark;
    const QColor darkText = dark ? scheme.surface : scheme.onSurface;
    const QColor lightText = dark ? scheme.onSurface : scheme.surface;
    d.primaryTextTheme = TextTheme::material2021(primaryIsDark ? lightText : darkText);

    // Only the icon colour is set; the size stays unset for ThemeDefaults to fill.
    d.iconTheme.color = dark ? QColor::fromRgba(0xFFFFFFFF) : QColor::fromRgba(0xDD000000);
    return d;
}

std::shared_ptr<const ThemeData> ThemeData::fallback()
{
    // Built once on the first call and shared by every caller; a function-local static is
    // initialised once, even across threads. This needs a generated row for baselineSeed, because
    // fromSeed throws otherwise.
    static const auto data =
        std::make_shared<const ThemeData>(material3(ColorScheme::fromSeed(ColorScheme::baselineSeed, Brightness::light)));
    return data;
}

bool ThemeData::operator==(const ThemeData &o) const
{
    // Extensions compare pairwise in order, so the same extensions in another order are unequal.
    if (extensions.size() != o.extensions.size())
        return false;
    for (std::size_t i = 0; i < extensions.size(); ++i)
        if (!extensions[i]->equals(*o.extensions[i]))
            return false;
    // Every other field compares by value; ThemeApplier relies on this to skip reapplying equal
    // data.
    return colorScheme == o.colorScheme && primaryColor == o.primaryColor && primaryColorDark == o.primaryColorDark &&
           primaryColorLight == o.primaryColorLight && highlightColor == o.highlightColor &&
           indicatorColor == o.indicatorColor && disabledColor == o.disabledColor &&
           scaffoldBackgroundColor == o.scaffoldBackgroundColor && canvasColor == o.canvasColor &&
           cardColor == o.cardColor && dialogBackgroundColor == o.dialogBackgroundColor && textTheme == o.textTheme &&
           primaryTextTheme == o.primaryTextTheme && iconTheme == o.iconTheme && appBarTheme == o.appBarTheme &&
           drawerTheme == o.drawerTheme && dialogTheme == o.dialogTheme &&
           elevatedButtonTheme == o.elevatedButtonTheme && filledButtonTheme == o.filledButtonTheme &&
           textButtonTheme == o.textButtonTheme && outlinedButtonTheme == o.outlinedButtonTheme &&
           snackBarTheme == o.snackBarTheme && floatingActionButtonTheme == o.floatingActionButtonTheme &&
           tabBarTheme == o.tabBarTheme && tooltipTheme == o.tooltipTheme && popupMenuTheme == o.popupMenuTheme;
}
