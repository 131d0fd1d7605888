#pragma once

#include "base_theme.h"

// JX's colours and extensions. In dark mode its app bar takes the form of Norvo's and Brekkel's
// (white darkened by 100, black text and icons): the base rule would put white text on white.
class ThemeJX : public BaseTheme {
public:
    static const ThemeJX &instance();

    ThemeData from(const ThemeData &base) const override;

    static Options options();

private:
    ThemeJX();
};
