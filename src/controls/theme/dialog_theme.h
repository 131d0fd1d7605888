/*
 * The dialog colour and shape a theme sets; ThemeDefaults::dialog fills unset fields.
 */
#pragma once

#include "rounded_rectangle_border.h"

#include <QColor>

#include <optional>

struct DialogTheme {
    std::optional<QColor> backgroundColor;
    std::optional<RoundedRectangleBorder> shape;

    bool operator==(const DialogTheme &) const = default;
};
