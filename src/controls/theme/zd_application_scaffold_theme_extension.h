#pragma once

#include "theme_extension.h"

#include <QColor>

#include <optional>

// Colours of an application scaffold; carried by some themes, read by no control of this system.
class ZDApplicationScaffoldThemeExtension : public ThemeExtensionOf<ZDApplicationScaffoldThemeExtension> {
public:
    std::optional<QColor> color1;
    std::optional<QColor> color2;

    ZDApplicationScaffoldThemeExtension() = default;
    ZDApplicationScaffoldThemeExtension(std::optional<QColor> color1, std::optional<QColor> color2);

    // Colours interpolated by the toolkit's rule.
    ZDApplicationScaffoldThemeExtension lerpWith(const ZDApplicationScaffoldThemeExtension &other, double t) const;

    bool operator==(const ZDApplicationScaffoldThemeExtension &) const = default;
};
