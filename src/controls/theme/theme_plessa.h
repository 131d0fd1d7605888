/*
 * Declares ThemePlessa, a BaseTheme reached only through instance().
 */
#pragma once

#include "base_theme.h"

// Plessa's colours.
class ThemePlessa : public BaseTheme {
public:
    static const ThemePlessa &instance();

private:
    ThemePlessa();
};
