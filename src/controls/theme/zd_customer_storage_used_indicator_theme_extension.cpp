/*
 * Constructor and interpolation of the storage indicator extension: each of its three optional
 * colours is blended with the matching colour of other by Lerp::color at fraction t.
 */
#include "zd_customer_storage_used_indicator_theme_extension.h"

#include "lerp.h"

#include <utility>

ZDCustomerStorageUsedIndicatorThemeExtension::ZDCustomerStorageUsedIndicatorThemeExtension(std::optional<QColor> color1,
                                                                                           std::optional<QColor> color2,
                                                                                           std::optional<QColor> color3)
    : color1(std::move(color1)), color2(std::move(color2)), color3(std::move(color3))
{
}

ZDCustomerStorageUsedIndicatorThemeExtension
ZDCustomerStorageUsedIndicatorThemeExtension::lerpWith(const ZDCustomerStorageUsedIndicatorThemeExtension &other,
                                                       double t) const
{
    // Positions in the brace list follow the constructor's parameter order, color1, color2,
    // color3.
    return {Lerp::color(color1, other.color1, t), Lerp::color(color2, other.color2, t),
            Lerp::color(color3, other.color3, t)};
}
