#pragma once

#include "theme_extension.h"

#include <QColor>

#include <optional>

// Colours of the kit's dialog frame: fills of header bar, body and footer bar and the colour of the
// header's icons and text. bodyForeground and footerForeground are carried but read by no control.
// The dialog falls back to colours of the theme data for an unset field.
class ZDDialogThemeExtension : public ThemeExtensionOf<ZDDialogThemeExtension> {
public:
    std::optional<QColor> headerBackground;
    std::optional<QColor> bodyBackground;
    std::optional<QColor> footerBackground;
    std::optional<QColor> headerForeground;
    std::optional<QColor> bodyForeground;
    std::optional<QColor> footerForeground;

    ZDDialogThemeExtension() = default;
    ZDDialogThemeExtension(std::optional<QColor> headerBackground, std::optional<QColor> bodyBackground,
                           std::optional<QColor> footerBackground, std::optional<QColor> headerForeground,
                           std::optional<QColor> bodyForeground, std::optional<QColor> footerForeground);

    // Colours interpolated by the toolkit's rule.
    ZDDialogThemeExtension lerpWith(const ZDDialogThemeExtension &other, double t) const;

    bool operator==(const ZDDialogThemeExtension &) const = default;
};
