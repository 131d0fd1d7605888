/*
 * The drawer colour and shape a theme sets; ThemeDefaults::drawer fills unset fields.
 */
#pragma once

#include "rounded_rectangle_border.h"

#include <QColor>

#include <optional>

struct DrawerTheme {
    std::optional<QColor> backgroundColor;
    std::optional<RoundedRectangleBorder> shape;

    bool operator==(const DrawerTheme &) const = default;
};
