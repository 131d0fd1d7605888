#pragma once

#include "theme_extension.h"

#include <QColor>

#include <optional>

// Colours of a drawer menu; carried by some themes, read by no control of this system.
class ZDDrawerMenuThemeExtension : public ThemeExtensionOf<ZDDrawerMenuThemeExtension> {
public:
    std::optional<QColor> color1;
    std::optional<QColor> color2;

    ZDDrawerMenuThemeExtension() = default;
    ZDDrawerMenuThemeExtension(std::optional<QColor> color1, std::optional<QColor> color2);

    // Colours interpolated by the toolkit's rule.
    ZDDrawerMenuThemeExtension lerpWith(const ZDDrawerMenuThemeExtension &other, double t) const;

    bool operator==(const ZDDrawerMenuThemeExtension &) const = default;
};
