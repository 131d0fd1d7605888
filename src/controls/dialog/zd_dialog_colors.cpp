/*
 * Resolves each dialog colour from the dialog theme extension, falling back to theme colours field
 * by field; the dialog background always comes from the theme.
 */
#include "zd_dialog_colors.h"

#include "controls/theme/theme_data.h"
#include "controls/theme/zd_dialog_theme_extension.h"

ZDDialogColors ZDDialogColors::of(const ThemeData &theme)
{
    const auto *e = theme.extension<ZDDialogThemeExtension>();
    const auto pick = [e](std::optional<QColor> ZDDialogThemeExtension::*field, const QColor &fallback) {
        // A field is used only when the extension exists and that optional holds a value;
        // otherwise the fallback is returned.
        return e && (e->*field) ? *(e->*field) : fallback;
    };
    const ColorScheme &s = theme.colorScheme;
    ZDDialogColors c;
    c.dialogBackground = theme.dialogBackgroundColor;
    c.headerBackground = pick(&ZDDialogThemeExtension::headerBackground, s.secondary);
    c.headerText = pick(&ZDDialogThemeExtension::headerForeground, s.onPrimary);
    c.headerIcon = pick(&ZDDialogThemeExtension::headerForeground, s.onSecondary);
    c.bodyBackground = pick(&ZDDialogThemeExtension::bodyBackground, theme.dialogBackgroundColor);
    c.footerBackground = pick(&ZDDialogThemeExtension::footerBackground, theme.primaryColor);
    return c;
}
