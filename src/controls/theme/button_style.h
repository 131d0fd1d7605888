#pragma once

#include "border_side.h"
#include "edge_insets.h"
#include "rounded_rectangle_border.h"
#include "widget_state_color.h"

#include <optional>

// How a kind of button is drawn; unset fields take the toolkit's default of that kind
// (ThemeDefaults::filledButton and its siblings give the resolved style).
struct ButtonStyle {
    std::optional<WidgetStateColor> backgroundColor;
    std::optional<WidgetStateColor> foregroundColor;  // caption, and icons when iconColor is unset
    std::optional<WidgetStateColor> iconColor;
    std::optional<WidgetStateColor> overlayColor;     // laid over the button while hovered or pressed
    std::optional<EdgeInsets> padding;
    std::optional<BorderSide> side;                   // the outline of outlined buttons
    std::optional<RoundedRectangleBorder> shape;

    bool operator==(const ButtonStyle &) const = default;
};
