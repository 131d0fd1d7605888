#pragma once

#include "controls/theme/text_style.h"
#include "controls/theme/theme_data.h"

#include <QFont>

#include <functional>

class QWidget;

// The ambient default text style of the kit's widgets: the theme's body text (14 px, weight 400)
// in the colour for text on the surface, with the overrides of the widgets above merged over it,
// the outermost first. A dialog header, for example, sets its foreground colour for its subtree.
// Overrides are functions of the theme, so they follow a theme change at the next paint.
class ZDDefaultTextStyle {
public:
    using Resolver = std::function<TextStyle(const ThemeData &theme)>;

    // The style at the widget (the widget's own override included), every field set but the
    // family, which is set only where an override gives one.
    static TextStyle of(const QWidget *widget);

    // Merges the style over the ambient one for the subtree at root (root included); a second
    // call replaces the first. The subtree is repainted.
    static void set(QWidget *root, Resolver style);
    static void set(QWidget *root, const TextStyle &style);
    static void clear(QWidget *root);

    // A font of the style: the widget's font with the style's pixel size, weight and family.
    static QFont font(const QWidget *widget, const TextStyle &style);
};
