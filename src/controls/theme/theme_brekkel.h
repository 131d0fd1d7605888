#pragma once

#include "base_theme.h"

// Brekkel's colours and extensions; black icons, a light grey app bar.
class ThemeBrekkel : public BaseTheme {
public:
    static const ThemeBrekkel &instance();

    ThemeData from(const ThemeData &base) const override;

    static Options options();

private:
    ThemeBrekkel();
};
