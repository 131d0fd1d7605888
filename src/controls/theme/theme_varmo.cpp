/*
 * Builds Varmo's theme from four fixed colours and an empty fifth argument; instance() makes and
 * finishes it once, on first call.
 */
#include "theme_varmo.h"

ThemeVarmo::ThemeVarmo()
    : BaseTheme(QColor::fromRgba(0xFFED2E1C), QColor::fromRgba(0xFF3949AB), QColor::fromRgba(0xFF00ADF0),
                QColor::fromRgba(0xFFBEDCF9), {})
{
}

const ThemeVarmo &ThemeVarmo::instance()
{
    static const std::shared_ptr<const ThemeVarmo> theme = finish(std::shared_ptr<ThemeVarmo>(new ThemeVarmo));
    return *theme;
}
