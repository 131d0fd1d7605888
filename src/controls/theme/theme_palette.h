#pragma once

#include "theme_data.h"

#include <QPalette>

// The application palette of a theme, every role filled for the Active, Inactive and Disabled
// groups (Inactive equals Active). Stock widgets under Fusion paint from it; the kit's own widgets
// read ThemeScope instead.
namespace ThemePalette {

QPalette fromTheme(const ThemeData &theme);

// Role by role and group by group, a (t = 0) to b (t = 1); the dark/light switch animates with it.
QPalette lerp(const QPalette &a, const QPalette &b, double t);

// c laid over background at the given opacity, as an opaque colour.
QColor blend(const QColor &background, const QColor &c, double opacity);

}  // namespace ThemePalette
