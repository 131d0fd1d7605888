/*
 * A form label whose own style sets only the size: the theme's large title size, or 22 px when the
 * theme gives none.
 */
#include "zd_heading.h"

#include "controls/theme/theme_scope.h"

ZDHeading::ZDHeading(ZDTextProvider text, QWidget *parent) : ZDLabel(std::move(text), ViewType::form, {}, parent) {}

std::optional<TextStyle> ZDHeading::ownStyle() const
{
    TextStyle style;
    style.fontSize = ThemeScope::of(this)->textTheme.titleLarge.fontSize.value_or(22);
    return style;
}
