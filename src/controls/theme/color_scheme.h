#pragma once

#include "brightness.h"

#include <QColor>

// The Material colour roles of a theme. Every role is always set.
struct ColorScheme {
    Brightness brightness = Brightness::light;

    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor onSurfaceVariant, outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;

    // The toolkit's baseline scheme and the seed of ThemeDefault.
    static constexpr QRgb baselineSeed = 0xFF6750A4;
    static constexpr QRgb blueSeed = 0xFF2196F3;

    // The scheme that the Material colour utilities derive from the seed (tonal spot, contrast 0).
    // The schemes are generated once (tools/generators/appearance); only baselineSeed and
    // blueSeed are there, any other seed throws std::invalid_argument.
    static ColorScheme fromSeed(QRgb seed, Brightness brightness);

    bool operator==(const ColorScheme &) const = default;
};
