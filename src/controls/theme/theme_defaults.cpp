/*
 * Resolves each component style from theme data: a value the theme sets wins, and any unset one
 * takes a Material default derived from the colour scheme. All button kinds share one builder,
 * materialButton, whose result merge overlays with the theme's optional button style. The other
 * components fill their fields one by one, through value_or or the merge of TextStyle and
 * IconThemeData.
 */
#include "theme_defaults.h"

namespace ThemeDefaults {

namespace {

// Default icon size, in logical pixels, for app bar and plain icons.
constexpr double kIconSize = 24;
// Corner radius of every default button shape.
constexpr double kStadiumRadius = 20;

// Replaces the alpha rather than scaling it: any colour at opacity 0.12 ends with alpha 0.12,
// whatever its own alpha was.
QColor withOpacity(const QColor &c, double opacity)
{
    QColor r = c;
    r.setAlphaF(opacity);
    return r;
}

template <class T>
std::optional<T> either(const std::optional<T> &set, const std::optional<T> &fallback)
{
    // The set value wins whole, with no field-level merge; two unset values stay unset.
    return set ? set : fallback;
}

// Overlay of Material buttons: 10 % while pressed, 8 % while hovered, nothing otherwise.
WidgetStateColor overlayOf(const QColor &c)
{
    return {Qt::transparent, withOpacity(c, 0.10), withOpacity(c, 0.08), std::nullopt};
}

ButtonStyle materialButton(const ThemeData &theme, const QColor &background, const QColor &foreground,
                           double horizontalPadding)
{
    const ColorScheme &s = theme.colorScheme;
    // A transparent background stays transparent when disabled, so outlined and text buttons show
    // no disabled fill; other buttons get onSurface at 12 %.
    const QColor disabledBackground = background.alpha() == 0 ? background : withOpacity(s.onSurface, 0.12);
    ButtonStyle b;
    b.backgroundColor = WidgetStateColor{background, std::nullopt, std::nullopt, disabledBackground};
    b.foregroundColor = WidgetStateColor{foreground, std::nullopt, std::nullopt, withOpacity(s.onSurface, 0.38)};
    b.iconColor = b.foregroundColor;
    b.overlayColor = overlayOf(foreground);
    b.padding = EdgeInsets::symmetric(horizontalPadding, 0);
    // The shape carries no side; outlinedButton adds its outline separately, in side.
    b.shape = RoundedRectangleBorder{kStadiumRadius, std::nullopt};
    return b;
}

}  // namespace

ButtonStyle merge(const ButtonStyle &fallback, const std::optional<ButtonStyle> &style)
{
    // With no theme style, the default is returned as is.
    if (!style)
        return fallback;
    ButtonStyle r;
    r.backgroundColor = either(style->backgroundColor, fallback.backgroundColor);
    r.foregroundColor = either(style->foregroundColor, fallback.foregroundColor);
    // A style that sets only the foreground colours its icons with it too.
    r.iconColor = style->iconColor ? style->iconColor : (style->foregroundColor ? style->foregroundColor : fallback.iconColor);
    r.overlayColor = either(style->overlayColor, fallback.overlayColor);
    r.padding = either(style->padding, fallback.padding);
    r.side = either(style->side, fallback.side);
    r.shape = either(style->shape, fallback.shape);
    return r;
}

AppBarTheme appBar(const ThemeData &theme)
{
    const ColorScheme &s = theme.colorScheme;
    const AppBarTheme &a = theme.appBarTheme;
    AppBarTheme r;
    r.backgroundColor = a.backgroundColor.value_or(s.surface);
    r.foregroundColor = a.foregroundColor.value_or(s.onSurface);
    r.toolbarHeight = a.toolbarHeight.value_or(64);
    const IconThemeData leading{r.foregroundColor, kIconSize};
    r.iconTheme = leading.merge(a.iconTheme.value_or(IconThemeData{}));
    // Trailing icons fall back to onSurfaceVariant when the theme sets no foreground. Leading
    // icons instead follow the resolved foreground, which defaults to onSurface.
    const IconThemeData trailing{a.foregroundColor.value_or(s.onSurfaceVariant), kIconSize};
    // When actionsIconTheme is set, it replaces iconTheme as the override for trailing icons; the
    // two are not combined.
    r.actionsIconTheme = trailing.merge(a.actionsIconTheme ? *a.actionsIconTheme : a.iconTheme.value_or(IconThemeData{}));
    return r;
}

IconThemeData icon(const ThemeData &theme)
{
    // Fields set in the theme's icon data win. material3 sets the colour, so the onSurface default
    // shows only for data without one.
    return IconThemeData{theme.colorScheme.onSurface, kIconSize}.merge(theme.iconTheme);
}

SnackBarTheme snackBar(const ThemeData &theme)
{
    const ColorScheme &s = theme.colorScheme;
    SnackBarTheme r;
    r.backgroundColor = theme.snackBarTheme.backgroundColor.value_or(s.inverseSurface);
    // The default content text is bodyMedium recoloured to onInverseSurface; the theme's content
    // style overrides it field by field.
    r.contentTextStyle = theme.textTheme.bodyMedium.withColor(s.onInverseSurface)
                             .merge(theme.snackBarTheme.contentTextStyle.value_or(TextStyle{}));
    return r;
}

TooltipTheme tooltip(const ThemeData &theme)
{
    const bool light = theme.isLight();
    TooltipTheme r;
    // A decoration the theme sets replaces the default entirely, whereas the text style merges
    // field by field.
    r.decoration = theme.tooltipTheme.decoration.value_or(
        BoxDecoration{light ? QColor::fromRgba(0xE6616161) : QColor::fromRgba(0xE6FFFFFF), std::nullopt, 4});
    r.textStyle = TextStyle{12, 400, light ? QColor::fromRgba(0xFFFFFFFF) : QColor::fromRgba(0xFF000000)}.merge(
        theme.tooltipTheme.textStyle.value_or(TextStyle{}));
    r.padding = theme.tooltipTheme.padding.value_or(EdgeInsets::symmetric(8, 4));
    return r;
}

DialogTheme dialog(const ThemeData &theme)
{
    return {theme.dialogTheme.backgroundColor.value_or(theme.colorScheme.surfaceContainerHigh),
            theme.dialogTheme.shape.value_or(RoundedRectangleBorder{28, std::nullopt})};
}

DrawerTheme drawer(const ThemeData &theme)
{
    return {theme.drawerTheme.backgroundColor.value_or(theme.colorScheme.surfaceContainerLow),
            theme.drawerTheme.shape.value_or(RoundedRectangleBorder{16, std::nullopt})};
}

PopupMenuTheme popupMenu(const ThemeData &theme)
{
    // The tint defaults to transparent, so there is no tint unless the theme sets one.
    return {theme.popupMenuTheme.color.value_or(theme.colorScheme.surfaceContainer),
            theme.popupMenuTheme.surfaceTintColor.value_or(Qt::transparent)};
}

TabBarTheme tabBar(const ThemeData &theme)
{
    return {theme.tabBarTheme.labelColor.value_or(theme.colorScheme.primary),
            theme.tabBarTheme.unselectedLabelColor.value_or(theme.colorScheme.onSurfaceVariant)};
}

FloatingActionButtonTheme floatingActionButton(const ThemeData &theme)
{
    return {theme.floatingActionButtonTheme.backgroundColor.value_or(theme.colorScheme.primaryContainer),
            theme.floatingActionButtonTheme.foregroundColor.value_or(theme.colorScheme.onPrimaryContainer)};
}

ButtonStyle filledButton(const ThemeData &theme)
{
    const ColorScheme &s = theme.colorScheme;
    return merge(materialButton(theme, s.primary, s.onPrimary, 24), theme.filledButtonTheme);
}

ButtonStyle elevatedButton(const ThemeData &theme)
{
    const ColorScheme &s = theme.colorScheme;
    return merge(materialButton(theme, s.surfaceContainerLow, s.primary, 24), theme.elevatedButtonTheme);
}

ButtonStyle outlinedButton(const ThemeData &theme)
{
    const ColorScheme &s = theme.colorScheme;
    ButtonStyle fallback = materialButton(theme, Qt::transparent, s.primary, 24);
    // A 1 px outline in the scheme's outline colour, drawn inside; a side set by the theme
    // replaces it whole.
    fallback.side = BorderSide{s.outline, 1, true};
    return merge(fallback, theme.outlinedButtonTheme);
}

ButtonStyle textButton(const ThemeData &theme)
{
    const ColorScheme &s = theme.colorScheme;
    // Narrower horizontal padding than the other kinds: 12 instead of 24.
    return merge(materialButton(theme, Qt::transparent, s.primary, 12), theme.textButtonTheme);
}

}  // namespace ThemeDefaults
