/*
 * Constructor and interpolation of the scaffold extension: lerpWith blends each of the two
 * optional colours with the matching colour of other through Lerp::color at fraction t.
 */
#include "zd_application_scaffold_theme_extension.h"

#include "lerp.h"

#include <utility>

ZDApplicationScaffoldThemeExtension::ZDApplicationScaffoldThemeExtension(std::optional<QColor> color1,
                                                                         std::optional<QColor> color2)
    : color1(std::move(color1)), color2(std::move(color2))
{
}

ZDApplicationScaffoldThemeExtension
ZDApplicationScaffoldThemeExtension::lerpWith(const ZDApplicationScaffoldThemeExtension &other, double t) const
{
    return {Lerp::color(color1, other.color1, t), Lerp::color(color2, other.color2, t)};
}
