#pragma once

#include "theme_data.h"

// The component styles of a theme with every field set: what the theme sets, and the toolkit's
// Material 3 default for the rest. Widgets and the applier read components through these, so that
// ThemeDefault (which sets no component style) and the firm's themes look alike to them.
namespace ThemeDefaults {

AppBarTheme appBar(const ThemeData &theme);          // toolbar 64, icons onSurface by default
IconThemeData icon(const ThemeData &theme);          // the theme's icon theme, size 24 when unset
SnackBarTheme snackBar(const ThemeData &theme);
TooltipTheme tooltip(const ThemeData &theme);
DialogTheme dialog(const ThemeData &theme);
DrawerTheme drawer(const ThemeData &theme);
PopupMenuTheme popupMenu(const ThemeData &theme);
TabBarTheme tabBar(const ThemeData &theme);
FloatingActionButtonTheme floatingActionButton(const ThemeData &theme);

// Button styles: every colour, padding and side set; shape set, stadium-like by default (radius
// 20 for the 40 px default height).
ButtonStyle filledButton(const ThemeData &theme);
ButtonStyle elevatedButton(const ThemeData &theme);
ButtonStyle outlinedButton(const ThemeData &theme);
ButtonStyle textButton(const ThemeData &theme);

// Fields set in style win over fallback.
ButtonStyle merge(const ButtonStyle &fallback, const std::optional<ButtonStyle> &style);

}  // namespace ThemeDefaults
