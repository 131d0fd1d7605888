/*
 * Snack bar background and text style; ThemeDefaults::snackBar resolves unset fields.
 */
#pragma once

#include "text_style.h"

#include <QColor>

#include <optional>

struct SnackBarTheme {
    std::optional<QColor> backgroundColor;
    std::optional<TextStyle> contentTextStyle;

    bool operator==(const SnackBarTheme &) const = default;
};
