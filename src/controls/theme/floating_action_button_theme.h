/*
 * Floating action button colours; ThemeDefaults fills any unset one from the scheme.
 */
#pragma once

#include <QColor>

#include <optional>

struct FloatingActionButtonTheme {
    std::optional<QColor> backgroundColor;
    std::optional<QColor> foregroundColor;

    bool operator==(const FloatingActionButtonTheme &) const = default;
};
