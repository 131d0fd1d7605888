#pragma once

#include "theme_extension.h"

#include <QColor>

#include <optional>

// Settings of a desktop view; carried by some themes, read by no control of this system.
class ZDDesktopThemeExtension : public ThemeExtensionOf<ZDDesktopThemeExtension> {
public:
    double size = 0;
    std::optional<QColor> color1;
    std::optional<QColor> color2;

    ZDDesktopThemeExtension() = default;
    ZDDesktopThemeExtension(double size, std::optional<QColor> color1, std::optional<QColor> color2);

    ZDDesktopThemeExtension lerpWith(const ZDDesktopThemeExtension &other, double t) const;

    bool operator==(const ZDDesktopThemeExtension &) const = default;
};
