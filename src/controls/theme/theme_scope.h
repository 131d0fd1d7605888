#pragma once

#include "icon_theme_data.h"
#include "theme_data.h"

#include <QColor>

#include <memory>
#include <optional>

class QWidget;

// Where the kit's own widgets get their look. of(widget) walks parentWidget() from the widget
// itself to the nearest widget that carries a theme override and gives its theme data; without
// one, the application's theme (set by ThemeApplier; ThemeData::fallback() before). A subtree
// takes another theme with setTheme(root, data) and another ambient icon theme with
// setIconTheme(root, icons), as the app bar does for its items. User-interface thread only.
class ThemeScope {
public:
    static std::shared_ptr<const ThemeData> of(const QWidget *widget);

    // The ambient icon theme: the nearest icon-theme override (merged over what lies above it),
    // or the icon theme of the nearest theme; colour and size set where anything gives them,
    // size 24 otherwise.
    static IconThemeData iconThemeOf(const QWidget *widget);
    static std::optional<QColor> iconColor(const QWidget *widget) { return iconThemeOf(widget).color; }
    static double iconSize(const QWidget *widget) { return *iconThemeOf(widget).size; }

    // Overrides for the subtree at root (root included); nullptr / nullopt removes one. The
    // subtree is repainted.
    static void setTheme(QWidget *root, std::shared_ptr<const ThemeData> theme);
    static void setIconTheme(QWidget *root, std::optional<IconThemeData> icons);

    // The theme of every widget without an override.
    static std::shared_ptr<const ThemeData> applicationTheme();
    static void setApplicationTheme(std::shared_ptr<const ThemeData> theme);
};
