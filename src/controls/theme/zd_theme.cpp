/*
 * Maps each named theme to its display name, its qualified string and its shared theme instance.
 * It also picks a theme for a customer name by comparing names without regard to case.
 */
#include "zd_theme.h"

#include "theme_brekkel.h"
#include "theme_default.h"
#include "theme_jx.h"
#include "theme_norvo.h"
#include "theme_oskeldam.h"
#include "theme_plessa.h"
#include "theme_varmo.h"

#include <stdexcept>

namespace ZDThemes {

QString name(ZDTheme theme)
{
    switch (theme) {
    case ZDTheme::Default: return QStringLiteral("Default");
    case ZDTheme::Norvo: return QStringLiteral("Norvo");
    case ZDTheme::JX: return QStringLiteral("JX");
    case ZDTheme::Plessa: return QStringLiteral("Plessa");
    case ZDTheme::Oskeldam: return QStringLiteral("Oskeldam");
    case ZDTheme::Brekkel: return QStringLiteral("Brekkel");
    case ZDTheme::Varmo: return QStringLiteral("Varmo");
    }
    // Reached only for a value outside the seven enumerators, such as one cast from an int,
    // because every listed case returns.
    throw std::invalid_argument("ZDTheme: unknown value");
}

QString toString(ZDTheme theme)
{
    return QStringLiteral("ZDTheme.") + name(theme);
}

ZDTheme forCustomer(const QString &customerName)
{
    // Both sides are lowered, so "norvo" and "NORVO" both give Norvo, but spaces are kept, so "
    // Norvo" falls back to Default.
    const QString wanted = customerName.toLower();
    for (ZDTheme theme : values)
        if (name(theme).toLower() == wanted)
            return theme;
    return ZDTheme::Default;
}

const ITheme &instance(ZDTheme theme)
{
    switch (theme) {
    case ZDTheme::Default: return ThemeDefault::instance();
    case ZDTheme::Norvo: return ThemeNorvo::instance();
    case ZDTheme::JX: return ThemeJX::instance();
    case ZDTheme::Plessa: return ThemePlessa::instance();
    case ZDTheme::Oskeldam: return ThemeOskeldam::instance();
    case ZDTheme::Brekkel: return ThemeBrekkel::instance();
    case ZDTheme::Varmo: return ThemeVarmo::instance();
    }
    // Like name(), this throws only for a value that matches none of the cases.
    throw std::invalid_argument("ZDTheme: unknown value");
}

}  // namespace ZDThemes
