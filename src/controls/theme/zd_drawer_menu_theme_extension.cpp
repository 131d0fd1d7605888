/*
 * Constructor and interpolation of the drawer menu extension, whose two optional colours blend
 * with those of other by Lerp::color at fraction t.
 */
#include "zd_drawer_menu_theme_extension.h"

#include "lerp.h"

#include <utility>

ZDDrawerMenuThemeExtension::ZDDrawerMenuThemeExtension(std::optional<QColor> color1, std::optional<QColor> color2)
    : color1(std::move(color1)), color2(std::move(color2))
{
}

ZDDrawerMenuThemeExtension ZDDrawerMenuThemeExtension::lerpWith(const ZDDrawerMenuThemeExtension &other, double t) const
{
    return {Lerp::color(color1, other.color1, t), Lerp::color(color2, other.color2, t)};
}
