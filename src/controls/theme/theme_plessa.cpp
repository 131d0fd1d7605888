/*
 * ThemePlessa is a BaseTheme with its four colours and default options, created once by instance()
 * and kept.
 */
#include "theme_plessa.h"

ThemePlessa::ThemePlessa()
    : BaseTheme(QColor::fromRgba(0xFFB01842), QColor::fromRgba(0xFFB01842), QColor::fromRgba(0xFF00ADF0),
                QColor::fromRgba(0xFFBEDCF9), {})
{
}

const ThemePlessa &ThemePlessa::instance()
{
    static const std::shared_ptr<const ThemePlessa> theme = finish(std::shared_ptr<ThemePlessa>(new ThemePlessa));
    return *theme;
}
