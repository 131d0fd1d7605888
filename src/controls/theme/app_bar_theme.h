#pragma once

#include "icon_theme_data.h"

#include <QColor>

#include <optional>

// The title bar. actionsIconTheme is the icon theme of the items at its end.
struct AppBarTheme {
    std::optional<QColor> backgroundColor;
    std::optional<QColor> foregroundColor;
    std::optional<double> toolbarHeight;
    std::optional<IconThemeData> iconTheme;
    std::optional<IconThemeData> actionsIconTheme;

    bool operator==(const AppBarTheme &) const = default;
};
