/*
 * ThemeOskeldam is a BaseTheme with only its four colours and default options, built once on the
 * first instance() call and kept.
 */
#include "theme_oskeldam.h"

ThemeOskeldam::ThemeOskeldam()
    : BaseTheme(QColor::fromRgba(0xFFED2E1C), QColor::fromRgba(0xFF005CB2), QColor::fromRgba(0xFF00ADF0),
                QColor::fromRgba(0xFFCCF1FF), {})
{
}

const ThemeOskeldam &ThemeOskeldam::instance()
{
    static const std::shared_ptr<const ThemeOskeldam> theme = finish(std::shared_ptr<ThemeOskeldam>(new ThemeOskeldam));
    return *theme;
}
