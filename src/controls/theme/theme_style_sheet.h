#pragma once

#include "theme_data.h"

#include <QString>

// The application style sheet of a theme, for stock Qt widgets only: tooltips, menus, dialogs,
// push buttons by variant, line edits and tab bars, and the shell's app bar and snack bar, which
// are marked by a dynamic property. The kit's own widgets paint from ThemeScope and are matched by
// no rule.
//
//   appBar->setProperty(ThemeStyleSheet::roleProperty, ThemeStyleSheet::appBarRole);
//   button->setProperty(ThemeStyleSheet::variantProperty, ThemeStyleSheet::filledVariant);
//
// A plain QWidget carrying a role paints its background from the sheet; a subclass must set
// Qt::WA_StyledBackground. Set the properties before the widget is shown (or re-polish it).
namespace ThemeStyleSheet {

inline constexpr const char *roleProperty = "zdRole";
inline constexpr const char *appBarRole = "appBar";
inline constexpr const char *snackBarRole = "snackBar";

inline constexpr const char *variantProperty = "zdVariant";  // QPushButton; none: elevated
inline constexpr const char *filledVariant = "filled";
inline constexpr const char *outlinedVariant = "outlined";
inline constexpr const char *textVariant = "text";

QString fromTheme(const ThemeData &theme);

// "rgba(r, g, b, a)" with all four in 0..255.
QString css(const QColor &color);

}  // namespace ThemeStyleSheet
