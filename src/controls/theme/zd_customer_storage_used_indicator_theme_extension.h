#pragma once

#include "theme_extension.h"

#include <QColor>

#include <optional>

// Colours of a storage indicator; carried by some themes, read by no control of this system.
class ZDCustomerStorageUsedIndicatorThemeExtension
    : public ThemeExtensionOf<ZDCustomerStorageUsedIndicatorThemeExtension> {
public:
    std::optional<QColor> color1;
    std::optional<QColor> color2;
    std::optional<QColor> color3;

    ZDCustomerStorageUsedIndicatorThemeExtension() = default;
    ZDCustomerStorageUsedIndicatorThemeExtension(std::optional<QColor> color1, std::optional<QColor> color2,
                                                 std::optional<QColor> color3);

    // Colours interpolated by the toolkit's rule.
    ZDCustomerStorageUsedIndicatorThemeExtension lerpWith(const ZDCustomerStorageUsedIndicatorThemeExtension &other,
                                                          double t) const;

    bool operator==(const ZDCustomerStorageUsedIndicatorThemeExtension &) const = default;
};
