/*
 * Popup menu fill and tint colours; unset ones take ThemeDefaults values.
 */
#pragma once

#include <QColor>

#include <optional>

struct PopupMenuTheme {
    std::optional<QColor> color;
    std::optional<QColor> surfaceTintColor;

    bool operator==(const PopupMenuTheme &) const = default;
};
