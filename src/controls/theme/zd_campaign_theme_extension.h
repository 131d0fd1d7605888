#pragma once

#include "theme_extension.h"

#include <QColor>

#include <optional>

// Colours of campaign views; carried by some themes, read by no control of this system.
class ZDCampaignThemeExtension : public ThemeExtensionOf<ZDCampaignThemeExtension> {
public:
    std::optional<QColor> color1;
    std::optional<QColor> color2;
    std::optional<QColor> color3;
    std::optional<QColor> color4;
    std::optional<QColor> color5;
    std::optional<QColor> color6;
    std::optional<QColor> color7;

    ZDCampaignThemeExtension() = default;
    ZDCampaignThemeExtension(std::optional<QColor> color1, std::optional<QColor> color2, std::optional<QColor> color3,
                             std::optional<QColor> color4, std::optional<QColor> color5, std::optional<QColor> color6,
                             std::optional<QColor> color7);

    // Colours interpolated by the toolkit's rule.
    ZDCampaignThemeExtension lerpWith(const ZDCampaignThemeExtension &other, double t) const;

    bool operator==(const ZDCampaignThemeExtension &) const = default;
};
