/*
 * Builds the framed-field decoration in two steps. The bool overload fills the caption, its font
 * size and both outlines from the ZDInputRules colours. The widget overload finds the theme for a
 * context and delegates to the bool overload. It then adds the disabled outline and caption
 * colour, both derived from the theme's onSurface.
 */
#include "zd_rounded_border_input_decoration.h"

#include "controls/theme/theme_scope.h"
#include "zd_input_rules.h"

ZDInputDecoration ZDRoundedBorderInputDecoration::make(const QColor &color, const QWidget *context, const QString &label,
                                                       std::optional<QMargins> contentPadding)
{
    // Darkness is taken as the opposite of isLight() for the theme found from the context.
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(context);
    ZDInputDecoration decoration = make(color, !theme->isLight(), label, contentPadding);
    const ZDInputRules::DisabledFieldColors disabled = ZDInputRules::disabledFieldColors(theme->colorScheme.onSurface);
    // Only this overload sets the disabled colours; the bool overload leaves them as
    // ZDInputDecoration default-constructs them.
    decoration.disabledBorder = border(disabled.border);
    decoration.disabledLabelColor = disabled.label;
    return decoration;
}

ZDInputDecoration ZDRoundedBorderInputDecoration::make(const QColor &color, bool darkTheme, const QString &label,
                                                       std::optional<QMargins> contentPadding)
{
    const ZDInputRules::RoundedBorderColors colors = ZDInputRules::roundedBorderColors(color, darkTheme);
    ZDInputDecoration decoration;
    decoration.labelText = label;
    decoration.labelColor = colors.label;
    decoration.labelFontSize = ZDInputRules::kTextFontSize;
    decoration.enabledBorder = border(colors.enabledBorder);
    decoration.border = border(colors.border);
    // Padding that is not passed stays none in the decoration.
    decoration.contentPadding = contentPadding;
    return decoration;
}

ZDOutlineInputBorder ZDRoundedBorderInputDecoration::border(const QColor &color)
{
    return {color, ZDInputRules::kBorderRadius, 1};
}
