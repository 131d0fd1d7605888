/*
 * Optional decoration, text style and padding for tooltips, compared field by field by the
 * defaulted equality.
 */
#pragma once

#include "box_decoration.h"
#include "edge_insets.h"
#include "text_style.h"

#include <optional>

struct TooltipTheme {
    std::optional<BoxDecoration> decoration;
    std::optional<TextStyle> textStyle;
    std::optional<EdgeInsets> padding;

    bool operator==(const TooltipTheme &) const = default;
};
