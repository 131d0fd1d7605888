/*
 * Pure decisions for the check box, the text input and the framed decoration, each computed from
 * its arguments alone with no widget or stored state.
 */
#include "zd_input_rules.h"

#include "controls/buttons/zd_button_rules.h"

#include "foundation/text/zd_formatters_mixin.h"

namespace ZDInputRules {

ZDIcons checkBoxIcon(bool value) { return value ? ZDIcons::checkboxChecked : ZDIcons::checkboxUnchecked; }

// A disabled box yields none, so onChanged is not called; otherwise true becomes false and false
// becomes true.
std::optional<bool> checkBoxTap(bool value, bool disabled)
{
    if (disabled)
        return std::nullopt;
    return !value;
}

std::optional<QString> textInputLabel(const QString &label) { return ZDFormattersMixin::nullForEmpty(label); }

QString textInputHint(const QString &hint)
{
    // Lower-casing comes first, so "Name" gives "name"; when nullForEmpty yields none, the hint
    // falls back to "--".
    return ZDFormattersMixin::nullForEmpty(hint.toLower()).value_or(QStringLiteral("--"));
}

RoundedBorderColors roundedBorderColors(const QColor &color, bool darkTheme)
{
    if (!darkTheme)
        return {color, color, color};
    // In a dark theme only the enabled outline keeps the given colour; the caption and the general
    // outline take the fixed dark constants.
    return {QColor::fromRgba(kDarkLabelColor), color, QColor::fromRgba(kDarkBorderColor)};
}

DisabledFieldColors disabledFieldColors(const QColor &onSurface)
{
    return {ZDButtonRules::withOpacity(onSurface, kDisabledBorderOpacity),
            ZDButtonRules::withOpacity(onSurface, kDisabledLabelOpacity)};
}

}  // namespace ZDInputRules
