/*
 * Copies the fields of the theme's ZDButtonThemeExtension into ZDButtonExtensionValues, so the
 * button rules need not know the theme types.
 */
#include "zd_button_theme.h"

#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_button_theme_extension.h"

std::optional<ZDButtonExtensionValues> ZDButtonTheme::of(const QWidget *context)
{
    // Dereferences the theme found for the widget, so a theme must be in scope.
    return of(*ThemeScope::of(context));
}

std::optional<ZDButtonExtensionValues> ZDButtonTheme::of(const ThemeData &theme)
{
    const auto *extension = theme.extension<ZDButtonThemeExtension>();
    if (!extension)
        return std::nullopt;
    return ZDButtonExtensionValues{extension->minWidth, extension->minHeight, extension->gap,
                                   extension->filledButtonShowsIcon, extension->iconButtonShowsIcon};
}
