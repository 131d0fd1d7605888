#pragma once

#include "box_decoration.h"
#include "edge_insets.h"
#include "theme_extension.h"

#include <optional>

// Padding and box of form fields; carried by some themes, read by no control of this system.
class ZDFormFieldThemeExtension : public ThemeExtensionOf<ZDFormFieldThemeExtension> {
public:
    std::optional<EdgeInsets> insets;
    std::optional<BoxDecoration> decoration;

    ZDFormFieldThemeExtension() = default;
    ZDFormFieldThemeExtension(std::optional<EdgeInsets> insets, std::optional<BoxDecoration> decoration);

    ZDFormFieldThemeExtension lerpWith(const ZDFormFieldThemeExtension &other, double t) const;

    bool operator==(const ZDFormFieldThemeExtension &) const = default;
};
