#pragma once

#include "zd_button_rules.h"

#include <optional>

class QWidget;
struct ThemeData;

// The button theme extension of the theme at a widget, as the plain values the button rules take
// (none when the theme has no ZDButtonThemeExtension).
class ZDButtonTheme {
public:
    static std::optional<ZDButtonExtensionValues> of(const QWidget *context);
    static std::optional<ZDButtonExtensionValues> of(const ThemeData &theme);
};
