/*
 * Selected and unselected tab label colours; ThemeDefaults::tabBar fills unset ones.
 */
#pragma once

#include <QColor>

#include <optional>

struct TabBarTheme {
    std::optional<QColor> labelColor;
    std::optional<QColor> unselectedLabelColor;

    bool operator==(const TabBarTheme &) const = default;
};
