#pragma once

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <optional>

// The settings of the button theme extension as plain values: what a theme's
// ZDButtonThemeExtension holds, each one unset when the theme leaves it out.
struct ZDButtonExtensionValues {
    std::optional<double> minWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt;
    std::optional<double> gap = std::nullopt;
    std::optional<bool> filledButtonShowsIcon = std::nullopt;
    std::optional<bool> iconButtonShowsIcon = std::nullopt;
};

// The decisions of ZDTooltip, ZDIconButton and ZDFilledButton. A theme without a button extension
// is passed as none.
namespace ZDButtonRules {

enum class ButtonKind { filled, icon };
enum class ContentAlignment { start, center };

inline constexpr double kDefaultGap = 15;
inline constexpr double kFilledIconSize = 24;
inline constexpr double kFilledHorizontalPadding = 20;  // left and right; none above and below
inline constexpr double kHoverOpacity = 0.08;
inline constexpr double kHighlightOpacity = 0.01;

// Tooltip look: padding 12 left and right, 8 above and below; corner radius 5; shown after the
// pointer rested 500 ms; box in the colour scheme's on-surface-variant colour.
inline constexpr double kTooltipPaddingX = 12;
inline constexpr double kTooltipPaddingY = 8;
inline constexpr double kTooltipRadius = 5;
inline constexpr std::chrono::milliseconds kTooltipWait{500};

// A tooltip is shown (with the help cursor) only for a non-empty message.
bool tooltipShown(const QString &message);

// Whether the button shows its icon beside the caption (the empty text when there is none):
// always without an extension or with the kind's flag unset or on; with the flag off only when
// the caption is empty.
bool showIcon(const std::optional<ZDButtonExtensionValues> &extension, ButtonKind kind, const QString &caption);

// The space between icon and caption: the extension's gap, else 15.
double gap(const std::optional<ZDButtonExtensionValues> &extension);
// The least size of a filled button: the extension's minimum width and height, else 0.
QSizeF minimumSize(const std::optional<ZDButtonExtensionValues> &extension);

// A filled button's content starts at the left when the icon rule says show and it has a label
// (also without an icon); otherwise it is centred.
ContentAlignment filledButtonAlignment(bool showsIcon, bool hasLabel);

// The filled button's tooltip: the tooltip text when one is given and it differs from the
// caption (the empty text when there is none); none otherwise.
std::optional<QString> filledButtonTooltip(const std::optional<QString> &tooltip, const std::optional<QString> &caption);

// Fill and the black or white that contrasts more with it. A given colour fills the button in
// every theme, so that the contrast is computed for the colour actually shown.
struct FilledColors {
    QColor fill;
    QColor content;
};
FilledColors filledButtonColors(const std::optional<QColor> &color, const QColor &primary);

// The icon button's ink: the base colour is the given colour, else the theme's icon colour; hover
// is the base at 8 % and highlight at 1 % opacity; none of them without a base colour.
struct InkColors {
    std::optional<QColor> base;
    std::optional<QColor> hover;
    std::optional<QColor> highlight;
};
InkColors iconButtonInk(const std::optional<QColor> &color, const std::optional<QColor> &themeIconColor);

// What the icon button's ink fills, bottom first: the hover colour while hovered (or focused), and
// the highlight over it while pressed. Nothing without a base colour.
QList<QColor> iconButtonInkFills(const InkColors &ink, bool hovered, bool pressed);

// The ink of an icon button is a circle, except with a non-empty caption: then the rectangle.
bool iconButtonInkIsCircle(const std::optional<QString> &caption);

// A colour at an opacity (alpha = round(opacity x 255)), as the toolkit's withOpacity.
QColor withOpacity(const QColor &color, double opacity);

}  // namespace ZDButtonRules
