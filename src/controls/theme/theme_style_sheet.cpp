/*
 * Writes the application style sheet for a theme, so that stock Qt widgets and widgets tagged with
 * a zdRole property match it. This covers tooltips, menus, dialogs, push buttons, line edits and
 * tab bars. fromTheme fetches fully set component themes from ThemeDefaults and adds one rule
 * block per widget kind. buttonRules turns each of the four default button styles into normal,
 * hover, pressed and disabled rules. readable() swaps a text or indicator colour for black or
 * white when its contrast with the background is below 3:1.
 */
#include "theme_style_sheet.h"

#include "colors/color_extension.h"
#include "theme_defaults.h"
#include "theme_palette.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ThemeStyleSheet {

namespace {

// Lengths are rounded to whole pixels: 17.5 becomes 18px and 0.4 becomes 0px.
QString px(double v)
{
    // Qt's sheets read "18px" but not "18.0px" as a length.
    return QString::number(qRound(v)) + QStringLiteral("px");
}

// The colour itself where it stands out from the background, else black or white.
QColor readable(const QColor &color, const QColor &background)
{
    // Computes the relative luminance of the sRGB colour as WCAG defines it. The ratio below is
    // the WCAG contrast ratio, which runs from 1 (same colour) to 21 (black on white).
    auto luminance = [](const QColor &c) {
        auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double a = luminance(color), b = luminance(background);
    // A ratio of 3 or more keeps the colour. White on black gives 1.05 / 0.05 = 21 and passes;
    // white on white gives 1 and falls back to black or white.
    if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3.0)
        return color;
    return ColorExtension::mostContrastingBlackOrWhite(background);
}

// Only the fields the style sets are written, each with a leading space, so an empty string leaves
// the enclosing rule unchanged.
QString fontRules(const TextStyle &style)
{
    QString r;
    if (style.fontSize)
        r += QStringLiteral(" font-size: %1;").arg(px(*style.fontSize));
    if (style.fontWeight)
        r += QStringLiteral(" font-weight: %1;").arg(*style.fontWeight);
    return r;
}

// One variant of QPushButton: its colours in the normal, hovered, pressed and disabled state.
QString buttonRules(const QString &selector, const ButtonStyle &style, const ThemeData &theme)
{
    // These are dereferenced without checks because the ThemeDefaults button styles set every
    // colour and the padding.
    const WidgetStateColor background = *style.backgroundColor;
    const WidgetStateColor foreground = *style.foregroundColor;
    const WidgetStateColor overlay = *style.overlayColor;
    // A transparent button shows the window behind it.
    auto shown = [&](WidgetStates states) {
        // The overlay is laid over the state's background at its own alpha. A fully transparent
        // background is replaced by the window first, so the result is always opaque.
        const QColor base = background.resolve(states);
        const QColor under = base.alpha() == 0 ? theme.scaffoldBackgroundColor : base;
        return ThemePalette::blend(under, overlay.resolve(states), 1.0);
    };
    const EdgeInsets padding = *style.padding;
    // A radius beyond half the height is not drawn at all: stadium buttons are capped.
    const double radius = std::min(style.shape ? style.shape->radius : 0.0, 16.0);
    // The side becomes a solid CSS border; without a side the button has no border.
    const QString border = style.side ? QStringLiteral("%1 solid %2").arg(px(style.side->width), css(style.side->color))
                                      : QStringLiteral("none");
    const auto hovered = WidgetStates(WidgetState::hovered);
    const auto pressed = WidgetStates(WidgetState::pressed);
    // Stock buttons are drawn like the kit's: a disabled one at half opacity over the window.
    const QColor window = theme.scaffoldBackgroundColor;
    const QColor normal = shown({});
    // The text is checked against the normal background only; hover and pressed keep this same
    // text colour.
    const QColor text = readable(foreground.resolve({}), normal);
    QStringList rules;
    // Padding is raised to at least 4px top and bottom and 16px left and right. For example, a
    // style with padding 0 writes padding 4px 16px 4px 16px, in CSS order top, right, bottom,
    // left.
    rules << QStringLiteral("%1 { background-color: %2; color: %3; border: %4; border-radius: %5;"
                            " padding: %6 %7 %8 %9; min-height: 24px;%10 }")
                 .arg(selector, css(normal), css(text), border, px(radius), px(std::max(padding.top, 4.0)),
                      px(std::max(padding.right, 16.0)), px(std::max(padding.bottom, 4.0)),
                      px(std::max(padding.left, 16.0)), fontRules(theme.textTheme.labelLarge));
    rules << QStringLiteral("%1:hover { background-color: %2; }").arg(selector, css(shown(hovered)));
    rules << QStringLiteral("%1:pressed { background-color: %2; }").arg(selector, css(shown(pressed)));
    // In the disabled state, the normal background and the text are each blended at 0.5 over the
    // window.
    rules << QStringLiteral("%1:disabled { background-color: %2; color: %3; }")
                 .arg(selector, css(ThemePalette::blend(window, normal, 0.5)),
                      css(ThemePalette::blend(window, text, 0.5)));
    return rules.join(QLatin1Char('\n'));
}

}  // namespace

QString css(const QColor &color)
{
    // Alpha is written as the 0–255 integer, which is how Qt's style sheets take it.
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString fromTheme(const ThemeData &theme)
{
    const ColorScheme &s = theme.colorScheme;
    const TooltipTheme tooltip = ThemeDefaults::tooltip(theme);
    const PopupMenuTheme popup = ThemeDefaults::popupMenu(theme);
    const AppBarTheme appBar = ThemeDefaults::appBar(theme);
    const SnackBarTheme snackBar = ThemeDefaults::snackBar(theme);
    const DialogTheme dialog = ThemeDefaults::dialog(theme);
    const TabBarTheme tabBar = ThemeDefaults::tabBar(theme);
    // This is the same 38% mix the palette uses for disabled text.
    const QColor disabledText = ThemePalette::blend(theme.scaffoldBackgroundColor, s.onSurface, 0.38);

    QStringList sheet;
    const BoxDecoration &box = *tooltip.decoration;
    const EdgeInsets &tip = *tooltip.padding;
    // Tooltip colours fall back to inverseSurface and onInverseSurface when the decoration or text
    // style leaves them unset.
    sheet << QStringLiteral("QToolTip { background-color: %1; color: %2; border: %3; border-radius: %4;"
                            " padding: %5 %6 %7 %8;%9 }")
                 .arg(css(box.color.value_or(s.inverseSurface)), css(tooltip.textStyle->color.value_or(s.onInverseSurface)),
                      box.border ? QStringLiteral("%1 solid %2").arg(px(box.border->width), css(box.border->color))
                                 : QStringLiteral("none"),
                      px(box.borderRadius), px(tip.top), px(tip.right), px(tip.bottom), px(tip.left),
                      fontRules(*tooltip.textStyle));

    sheet << QStringLiteral("QMenu { background-color: %1; color: %2; border: 1px solid %3; padding: 4px 0px; }")
                 .arg(css(*popup.color), css(s.onSurface), css(s.outlineVariant));
    sheet << QStringLiteral("QMenu::item { padding: 6px 24px 6px 16px; background-color: transparent; }");
    sheet << QStringLiteral("QMenu::item:selected { background-color: %1; }")
                 .arg(css(ThemePalette::blend(*popup.color, s.onSurface, 0.08)));
    sheet << QStringLiteral("QMenu::item:disabled { color: %1; }").arg(css(disabledText));

    // These rules match widgets whose dynamic zdRole property is appBar or snackBar. The app bar's
    // labels take its foreground colour and the titleLarge font.
    sheet << QStringLiteral("QWidget[zdRole=\"appBar\"] { background-color: %1; color: %2; min-height: %3; }")
                 .arg(css(*appBar.backgroundColor), css(*appBar.foregroundColor), px(*appBar.toolbarHeight));
    sheet << QStringLiteral("QWidget[zdRole=\"appBar\"] QLabel { color: %1;%2 }")
                 .arg(css(*appBar.foregroundColor), fontRules(theme.textTheme.titleLarge));
    sheet << QStringLiteral("QWidget[zdRole=\"snackBar\"] { background-color: %1; border-radius: 4px; }")
                 .arg(css(*snackBar.backgroundColor));
    sheet << QStringLiteral("QWidget[zdRole=\"snackBar\"] QLabel { color: %1;%2 }")
                 .arg(css(snackBar.contentTextStyle->color.value_or(s.onInverseSurface)),
                      fontRules(*snackBar.contentTextStyle));

    sheet << QStringLiteral("QDialog { background-color: %1; }").arg(css(*dialog.backgroundColor));

    // The plain QPushButton rule gives the elevated look. The zdVariant attribute selectors are
    // more specific, so a filled, outlined or text button's rules override it whatever their
    // order.
    sheet << buttonRules(QStringLiteral("QPushButton"), ThemeDefaults::elevatedButton(theme), theme);
    sheet << buttonRules(QStringLiteral("QPushButton[zdVariant=\"filled\"]"), ThemeDefaults::filledButton(theme), theme);
    sheet << buttonRules(QStringLiteral("QPushButton[zdVariant=\"outlined\"]"), ThemeDefaults::outlinedButton(theme),
                         theme);
    sheet << buttonRules(QStringLiteral("QPushButton[zdVariant=\"text\"]"), ThemeDefaults::textButton(theme), theme);

    sheet << QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                            " padding: 4px 8px; selection-background-color: %4; selection-color: %5; }")
                 .arg(css(s.surface), css(s.onSurface), css(s.outline), css(s.primary), css(s.onPrimary));
    // On focus the border grows by 1px and the padding shrinks by 1px, so the text stays put: 1 +
    // 4 = 2 + 3 vertically and 1 + 8 = 2 + 7 horizontally.
    sheet << QStringLiteral("QLineEdit:focus { border: 2px solid %1; padding: 3px 7px; }").arg(css(s.primary));
    sheet << QStringLiteral("QLineEdit:disabled { color: %1; border-color: %2; }")
                 .arg(css(disabledText), css(ThemePalette::blend(theme.scaffoldBackgroundColor, s.onSurface, 0.12)));

    sheet << QStringLiteral("QTabBar::tab { color: %1; background: transparent; padding: 8px 16px;"
                            " border: none; border-bottom: 2px solid transparent; }")
                 .arg(css(*tabBar.unselectedLabelColor));
    // The theme's indicator colour, unless it vanishes on the window (the toolkit's own light
    // data give onPrimary, white); then the primary colour.
    const QColor indicator = readable(theme.indicatorColor, theme.scaffoldBackgroundColor) == theme.indicatorColor
                                 ? theme.indicatorColor
                                 : s.primary;
    // The selected tab gets its label colour and a 2px underline in the chosen indicator colour.
    // Unselected tabs keep a transparent underline of the same width, so switching tabs does not
    // move the text.
    sheet << QStringLiteral("QTabBar::tab:selected { color: %1; border-bottom: 2px solid %2; }")
                 .arg(css(*tabBar.labelColor), css(indicator));
    return sheet.join(QLatin1Char('\n'));
}

}  // namespace ThemeStyleSheet
