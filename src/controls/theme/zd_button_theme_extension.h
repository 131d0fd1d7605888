#pragma once

#include "theme_extension.h"

#include <optional>

// Settings of the kit's filled and icon buttons. Fallbacks when the extension or a field is
// absent: minWidth and minHeight 0, gap 15, and both show-icon flags count as true (see
// the caller's icon-or-caption rule). reservedSize and reservedFlag are carried but read by no control.
class ZDButtonThemeExtension : public ThemeExtensionOf<ZDButtonThemeExtension> {
public:
    std::optional<double> minWidth;
    std::optional<double> minHeight;
    std::optional<double> reservedSize;
    std::optional<double> gap;
    std::optional<bool> reservedFlag;
    std::optional<bool> filledButtonShowsIcon;
    std::optional<bool> iconButtonShowsIcon;

    ZDButtonThemeExtension() = default;
    ZDButtonThemeExtension(std::optional<double> minWidth, std::optional<double> minHeight,
                           std::optional<double> reservedSize, std::optional<double> gap,
                           std::optional<bool> reservedFlag, std::optional<bool> filledButtonShowsIcon,
                           std::optional<bool> iconButtonShowsIcon);

    // Numbers interpolated (two unset stay unset), flags always other's.
    ZDButtonThemeExtension lerpWith(const ZDButtonThemeExtension &other, double t) const;

    bool operator==(const ZDButtonThemeExtension &) const = default;
};
