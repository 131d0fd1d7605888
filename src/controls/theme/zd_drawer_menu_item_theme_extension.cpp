/*
 * Constructor and interpolation of the drawer menu item extension: each of its four optional
 * colours blends with the matching colour of other by Lerp::color at t.
 */
#include "zd_drawer_menu_item_theme_extension.h"

#include "lerp.h"

#include <utility>

ZDDrawerMenuItemThemeExtension::ZDDrawerMenuItemThemeExtension(std::optional<QColor> color1,
                                                               std::optional<QColor> color2,
                                                               std::optional<QColor> color3,
                                                               std::optional<QColor> color4)
    : color1(std::move(color1)), color2(std::move(color2)), color3(std::move(color3)), color4(std::move(color4))
{
}

ZDDrawerMenuItemThemeExtension ZDDrawerMenuItemThemeExtension::lerpWith(const ZDDrawerMenuItemThemeExtension &other,
                                                                        double t) const
{
    // Brace list positions follow the constructor's color1 to color4 order; a reordered entry
    // would still compile but would swap colours.
    return {Lerp::color(color1, other.color1, t), Lerp::color(color2, other.color2, t),
            Lerp::color(color3, other.color3, t), Lerp::color(color4, other.color4, t)};
}
