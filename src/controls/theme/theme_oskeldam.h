#pragma once

#include "base_theme.h"

// The firm's own colours: the theme before any login and for users without a customer.
class ThemeOskeldam : public BaseTheme {
public:
    static const ThemeOskeldam &instance();

private:
    ThemeOskeldam();
};
