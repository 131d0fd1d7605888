/*
 * Constructor and interpolation of the form field extension: lerpWith blends insets and decoration
 * with those of other at t, each through the lerp function of its own type.
 */
#include "zd_form_field_theme_extension.h"

#include <utility>

ZDFormFieldThemeExtension::ZDFormFieldThemeExtension(std::optional<EdgeInsets> insets,
                                                     std::optional<BoxDecoration> decoration)
    : insets(std::move(insets)), decoration(std::move(decoration))
{
}

ZDFormFieldThemeExtension ZDFormFieldThemeExtension::lerpWith(const ZDFormFieldThemeExtension &other,
                                                              double t) const
{
    return {EdgeInsets::lerp(insets, other.insets, t), BoxDecoration::lerp(decoration, other.decoration, t)};
}
