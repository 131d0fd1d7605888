/*
 * Pure functions that turn the button extension values, captions and colours into layout and ink
 * decisions. They read no widget, so the buttons fetch the theme values themselves and pass them
 * in.
 */
#include "zd_button_rules.h"

#include "colors/color_extension.h"

#include <algorithm>
#include <cmath>

namespace ZDButtonRules {

bool tooltipShown(const QString &message) { return !message.isEmpty(); }

bool showIcon(const std::optional<ZDButtonExtensionValues> &extension, ButtonKind kind, const QString &caption)
{
    if (!extension)
        return true;
    const std::optional<bool> flag =
        kind == ButtonKind::filled ? extension->filledButtonShowsIcon : extension->iconButtonShowsIcon;
    // An unset or true flag shows the icon; a false one shows it only without caption. For
    // example, filledButtonShowsIcon false with caption "" gives true, and with "OK" gives false.
    return !flag || *flag || caption.isEmpty();
}

double gap(const std::optional<ZDButtonExtensionValues> &extension)
{
    return extension && extension->gap ? *extension->gap : kDefaultGap;
}

QSizeF minimumSize(const std::optional<ZDButtonExtensionValues> &extension)
{
    if (!extension)
        return {0, 0};
    return {extension->minWidth.value_or(0), extension->minHeight.value_or(0)};
}

ContentAlignment filledButtonAlignment(bool showsIcon, bool hasLabel)
{
    return showsIcon && hasLabel ? ContentAlignment::start : ContentAlignment::center;
}

std::optional<QString> filledButtonTooltip(const std::optional<QString> &tooltip, const std::optional<QString> &caption)
{
    // An absent caption compares as the empty text, so a tooltip of "" on a button without label
    // is dropped as well.
    if (!tooltip || *tooltip == caption.value_or(QString()))
        return std::nullopt;
    return tooltip;
}

FilledColors filledButtonColors(const std::optional<QColor> &color, const QColor &primary)
{
    const QColor fill = color ? *color : primary;
    // The content colour is picked against the fill actually painted, so a given colour gets its
    // own contrast.
    return {fill, ColorExtension::mostContrastingBlackOrWhite(fill)};
}

InkColors iconButtonInk(const std::optional<QColor> &color, const std::optional<QColor> &themeIconColor)
{
    // The given colour wins over the theme's icon colour; with neither, all three ink colours stay
    // unset.
    const std::optional<QColor> base = color ? color : themeIconColor;
    if (!base)
        return {};
    return {base, withOpacity(*base, kHoverOpacity), withOpacity(*base, kHighlightOpacity)};
}

QList<QColor> iconButtonInkFills(const InkColors &ink, bool hovered, bool pressed)
{
    QList<QColor> fills;
    // Hover goes first, so the highlight is painted over it when both apply.
    if (hovered && ink.hover)
        fills << *ink.hover;
    if (pressed && ink.highlight)
        fills << *ink.highlight;
    return fills;
}

bool iconButtonInkIsCircle(const std::optional<QString> &caption) { return !caption || caption->isEmpty(); }

QColor withOpacity(const QColor &color, double opacity)
{
    QColor result = color;
    // Opacity is clamped to 0..1 first. For example, 0.08 gives lround(20.4) = 20 and 0.01 gives
    // lround(2.55) = 3.
    result.setAlpha(static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)));
    return result;
}

}  // namespace ZDButtonRules
