#pragma once

#include <QString>

// Which of a theme's two data the window shows. Only these two occur in this system.
enum class ThemeMode { light, dark };

// The stored name of a mode: "light" or "dark".
inline QString themeModeName(ThemeMode mode)
{
    return mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
}
