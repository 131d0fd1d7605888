/*
 * Builds a colour scheme by a linear search of a compiled-in table of generated rows. Each row is
 * keyed by seed and dark flag and holds 34 role colours, which are copied into the scheme's fields
 * in a fixed order.
 */
#include "color_scheme.h"

#include <array>
#include <stdexcept>

namespace {

struct SeedScheme {
    QRgb seed;
    bool dark;
    std::array<QRgb, 34> roles;
};

constexpr SeedScheme kSchemes[] = {
#include "seed_color_schemes.inc"
};

}  // namespace

ColorScheme ColorScheme::fromSeed(QRgb seed, Brightness brightness)
{
    const bool dark = brightness == Brightness::dark;
    for (const SeedScheme &row : kSchemes) {
        if (row.seed != seed || row.dark != dark)
            continue;
        ColorScheme s;
        s.brightness = brightness;
        // The order of the generated rows.
        QColor *fields[] = {
            &s.primary, &s.onPrimary, &s.primaryContainer, &s.onPrimaryContainer,
            &s.secondary, &s.onSecondary, &s.secondaryContainer, &s.onSecondaryContainer,
            &s.tertiary, &s.onTertiary, &s.tertiaryContainer, &s.onTertiaryContainer,
            &s.error, &s.onError, &s.errorContainer, &s.onErrorContainer,
            &s.surface, &s.onSurface, &s.surfaceDim, &s.surfaceBright,
            &s.surfaceContainerLowest, &s.surfaceContainerLow, &s.surfaceContainer, &s.surfaceContainerHigh,
            &s.surfaceContainerHighest, &s.onSurfaceVariant, &s.outline, &s.outlineVariant,
            &s.shadow, &s.scrim, &s.inverseSurface, &s.onInverseSurface, &s.inversePrimary, &s.surfaceTint,
        };
        // The table's column count and this field list must match. A length mismatch fails to
        // compile here, but a change of order is not caught.
        static_assert(std::size(fields) == std::tuple_size_v<decltype(row.roles)>);
        for (std::size_t i = 0; i < row.roles.size(); ++i)
            *fields[i] = QColor::fromRgba(row.roles[i]);
        return s;
    }
    // Reached when no row matches both seed and brightness; the message names the seed in
    // upper-case hex.
    throw std::invalid_argument("ColorScheme: no generated scheme for seed 0x" + QString::number(seed, 16).toUpper().toStdString());
}
