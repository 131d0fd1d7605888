#pragma once

#include "controls/icons/zd_icons.h"

#include <QColor>
#include <QMargins>
#include <QString>

#include <optional>

// The decisions of the check box, the text input and the rounded-border decoration.
namespace ZDInputRules {

inline constexpr int kCheckBoxSize = 24;
inline constexpr int kTextFontSize = 14;
inline constexpr int kTextWeight = 400;
inline constexpr double kBorderRadius = 5;
// Dense text field: 10 pixels above and below, nothing at the sides.
inline const QMargins kTextInputPadding{0, 10, 0, 10};
// Caption colour of a bordered frame in a dark theme, and its general outline there.
inline constexpr unsigned kDarkLabelColor = 0xFFDCDCDC;
inline constexpr unsigned kDarkBorderColor = 0xFFFAFAFA;
inline constexpr double kDisabledBorderOpacity = 0.12;
inline constexpr double kDisabledLabelOpacity = 0.38;

// The check box's icon for its value.
ZDIcons checkBoxIcon(bool value);
// What a tap passes to onChanged: the negated value, or none (no call) while disabled.
std::optional<bool> checkBoxTap(bool value, bool disabled);

// The text field's label: none for "" and "--", else the text.
std::optional<QString> textInputLabel(const QString &label);
// The text field's hint: the text in lower case, or "--" when that is "" or "--".
QString textInputHint(const QString &hint);

// The colours of ZDRoundedBorderInputDecoration for a given colour.
struct RoundedBorderColors {
    QColor label;          // the caption
    QColor enabledBorder;  // the outline of an enabled field
    QColor border;         // the general outline
};
RoundedBorderColors roundedBorderColors(const QColor &color, bool darkTheme);

// What a disabled field shows, which the kit's decoration leaves to the toolkit's defaults: the
// outline in the theme's on-surface colour at 12 % and the caption at 38 %.
struct DisabledFieldColors {
    QColor border;
    QColor label;
};
DisabledFieldColors disabledFieldColors(const QColor &onSurface);

}  // namespace ZDInputRules
