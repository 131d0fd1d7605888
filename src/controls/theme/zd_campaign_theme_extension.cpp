/*
 * Constructor and interpolation of the campaign extension's seven optional colours: lerpWith
 * blends each field with the same field of other through Lerp::color at fraction t, one colour at
 * a time with no mixing across fields.
 */
#include "zd_campaign_theme_extension.h"

#include "lerp.h"

#include <utility>

ZDCampaignThemeExtension::ZDCampaignThemeExtension(std::optional<QColor> color1, std::optional<QColor> color2,
                                                   std::optional<QColor> color3, std::optional<QColor> color4,
                                                   std::optional<QColor> color5, std::optional<QColor> color6,
                                                   std::optional<QColor> color7)
    : color1(std::move(color1)), color2(std::move(color2)), color3(std::move(color3)), color4(std::move(color4)),
      color5(std::move(color5)), color6(std::move(color6)), color7(std::move(color7))
{
}

ZDCampaignThemeExtension ZDCampaignThemeExtension::lerpWith(const ZDCampaignThemeExtension &other, double t) const
{
    // The brace list fills the constructor's parameters by position, so it must keep the color1 to
    // color7 order; a reordered entry would still compile but would swap colours.
    return {Lerp::color(color1, other.color1, t), Lerp::color(color2, other.color2, t),
            Lerp::color(color3, other.color3, t), Lerp::color(color4, other.color4, t),
            Lerp::color(color5, other.color5, t), Lerp::color(color6, other.color6, t),
            Lerp::color(color7, other.color7, t)};
}
