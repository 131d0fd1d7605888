/*
 * Varmo's theme, reachable only through instance(), since the constructor is private.
 */
#pragma once

#include "base_theme.h"

// Varmo's colours.
class ThemeVarmo : public BaseTheme {
public:
    static const ThemeVarmo &instance();

private:
    ThemeVarmo();
};
