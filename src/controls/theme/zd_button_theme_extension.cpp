/*
 * Constructor and interpolation of the button extension: lerpWith blends the four sizes with
 * Lerp::number at t, but copies the three flags from other instead of blending them.
 */
#include "zd_button_theme_extension.h"

#include "lerp.h"

ZDButtonThemeExtension::ZDButtonThemeExtension(std::optional<double> minWidth, std::optional<double> minHeight,
                                               std::optional<double> reservedSize, std::optional<double> gap,
                                               std::optional<bool> reservedFlag,
                                               std::optional<bool> filledButtonShowsIcon,
                                               std::optional<bool> iconButtonShowsIcon)
    : minWidth(minWidth), minHeight(minHeight), reservedSize(reservedSize), gap(gap), reservedFlag(reservedFlag),
      filledButtonShowsIcon(filledButtonShowsIcon), iconButtonShowsIcon(iconButtonShowsIcon)
{
}

ZDButtonThemeExtension ZDButtonThemeExtension::lerpWith(const ZDButtonThemeExtension &other, double t) const
{
    // Flags have no in-between, so the result takes other's flags at every t, even t = 0; lerping
    // from filledButtonShowsIcon false toward an unset flag yields unset.
    return {Lerp::number(minWidth, other.minWidth, t), Lerp::number(minHeight, other.minHeight, t),
            Lerp::number(reservedSize, other.reservedSize, t), Lerp::number(gap, other.gap, t),
            other.reservedFlag, other.filledButtonShowsIcon, other.iconButtonShowsIcon};
}
