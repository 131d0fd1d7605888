/*
 * Constructor and interpolation of the desktop extension: lerpWith blends size, a plain number,
 * with Lerp::number at t, and blends both optional colours with Lerp::color.
 */
#include "zd_desktop_theme_extension.h"

#include "lerp.h"

#include <utility>

ZDDesktopThemeExtension::ZDDesktopThemeExtension(double size, std::optional<QColor> color1,
                                                 std::optional<QColor> color2)
    : size(size), color1(std::move(color1)), color2(std::move(color2))
{
}

ZDDesktopThemeExtension ZDDesktopThemeExtension::lerpWith(const ZDDesktopThemeExtension &other, double t) const
{
    return {Lerp::number(size, other.size, t), Lerp::color(color1, other.color1, t),
            Lerp::color(color2, other.color2, t)};
}
