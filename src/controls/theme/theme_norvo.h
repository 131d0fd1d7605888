#pragma once

#include "base_theme.h"

// Norvo's colours; its app bar is white (light) or light grey (dark) with the primary colour or
// black on it.
class ThemeNorvo : public BaseTheme {
public:
    static const ThemeNorvo &instance();

    ThemeData from(const ThemeData &base) const override;

private:
    ThemeNorvo();
};
