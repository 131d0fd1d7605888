#pragma once

#include "color_scheme.h"
#include "text_style.h"

// The fifteen Material text styles. Widgets take bodyMedium as their default text, titleLarge for
// titles of bars and dialogs, labelLarge for button captions.
struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    // The Material 2021 sizes and weights, every style in the one colour.
    static TextTheme material2021(const QColor &color);

    bool operator==(const TextTheme &) const = default;
};
