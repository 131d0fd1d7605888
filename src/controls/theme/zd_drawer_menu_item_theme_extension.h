#pragma once

#include "theme_extension.h"

#include <QColor>

#include <optional>

// Colours of a drawer menu's items; carried by some themes, read by no control of this system.
class ZDDrawerMenuItemThemeExtension : public ThemeExtensionOf<ZDDrawerMenuItemThemeExtension> {
public:
    std::optional<QColor> color1;
    std::optional<QColor> color2;
    std::optional<QColor> color3;
    std::optional<QColor> color4;

    ZDDrawerMenuItemThemeExtension() = default;
    ZDDrawerMenuItemThemeExtension(std::optional<QColor> color1, std::optional<QColor> color2,
                                   std::optional<QColor> color3, std::optional<QColor> color4);

    // Colours interpolated by the toolkit's rule.
    ZDDrawerMenuItemThemeExtension lerpWith(const ZDDrawerMenuItemThemeExtension &other, double t) const;

    bool operator==(const ZDDrawerMenuItemThemeExtension &) const = default;
};
