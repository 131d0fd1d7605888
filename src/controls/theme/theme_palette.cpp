/*
 * Turns a ThemeData into a QPalette and animates between two palettes. fromTheme fills every role
 * in the three groups from the colour scheme, the scaffold background and the tooltip defaults. It
 * derives the greys by blending onSurface over the window, then overrides a few Disabled roles and
 * rounds every colour to 8-bit RGBA. lerp interpolates two palettes role by role for the same
 * three groups.
 */
#include "theme_palette.h"

#include "lerp.h"
#include "theme_defaults.h"

namespace ThemePalette {

namespace {

// Inactive gets the same colours as Active, so a window that loses focus keeps its look. The
// Disabled values set in the loop are partly overwritten afterwards.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

QColor blend(const QColor &background, const QColor &c, double opacity)
{
    // The opacity scales c's own alpha; the background's alpha is ignored and the result is
    // opaque. Example: black over white at 0.38 gives a = 0.38, and each channel is qRound(255 ×
    // 0.62) = 158.
    const double a = c.alphaF() * opacity;
    auto channel = [a](int under, int over) { return qRound(under * (1 - a) + over * a); };
    return QColor(channel(background.red(), c.red()), channel(background.green(), c.green()),
                  channel(background.blue(), c.blue()));
}

QPalette fromTheme(const ThemeData &theme)
{
    const ColorScheme &s = theme.colorScheme;
    const QColor window = theme.scaffoldBackgroundColor;
    const QColor text = s.onSurface;
    const QColor button = blend(window, text, 0.08);
    const QColor disabledText = blend(window, text, 0.38);
    const TooltipTheme tooltip = ThemeDefaults::tooltip(theme);

    QPalette p;
    for (QPalette::ColorGroup g : kGroups) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, s.surface);
        p.setColor(g, QPalette::AlternateBase, blend(s.surface, text, 0.04));
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::PlaceholderText, s.onSurfaceVariant);
        p.setColor(g, QPalette::Button, button);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::BrightText, s.error);
        p.setColor(g, QPalette::Highlight, s.primary);
        p.setColor(g, QPalette::HighlightedText, s.onPrimary);
        p.setColor(g, QPalette::Link, s.primary);
        p.setColor(g, QPalette::LinkVisited, s.tertiary);
        p.setColor(g, QPalette::ToolTipBase, tooltip.decoration->color.value_or(s.inverseSurface));
        p.setColor(g, QPalette::ToolTipText, tooltip.textStyle->color.value_or(s.onInverseSurface));
        // Fusion's bevels and frames.
        p.setColor(g, QPalette::Light, button.lighter(150));
        p.setColor(g, QPalette::Midlight, button.lighter(125));
        p.setColor(g, QPalette::Mid, blend(window, text, 0.3));
        p.setColor(g, QPalette::Dark, blend(window, text, 0.5));
        p.setColor(g, QPalette::Shadow, s.shadow);
    }
    // These are set after the loop, so they replace the Disabled copies of the active values.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, blend(window, text, 0.12));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Button, blend(window, text, 0.04));
    // 8 bits per channel throughout, so that palettes compare and interpolate exactly.
    for (QPalette::ColorGroup g : kGroups)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            if (r != QPalette::NoRole)
                p.setColor(g, QPalette::ColorRole(r), QColor::fromRgba(p.color(g, QPalette::ColorRole(r)).rgba()));
    return p;
}

QPalette lerp(const QPalette &a, const QPalette &b, double t)
{
    // Starting from b keeps b's value for anything the loop does not touch. NoRole is skipped here
    // just as fromTheme skips it.
    QPalette p = b;
    for (QPalette::ColorGroup g : kGroups) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            if (role == QPalette::NoRole)
                continue;
            p.setColor(g, role, *Lerp::color(a.color(g, role), b.color(g, role), t));
        }
    }
    return p;
}

}  // namespace ThemePalette
