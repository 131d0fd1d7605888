/*
 * Fills the fifteen text styles with fixed pixel sizes and weights in one colour. The font family
 * stays unset, so it comes from the surrounding style.
 */
#include "text_theme.h"

TextTheme TextTheme::material2021(const QColor &color)
{
    // Each style sets only size, weight and colour.
    auto style = [&](double size, int weight) { return TextStyle{size, weight, color}; };
    TextTheme t;
    t.displayLarge = style(57, 400);
    t.displayMedium = style(45, 400);
    t.displaySmall = style(36, 400);
    t.headlineLarge = style(32, 400);
    t.headlineMedium = style(28, 400);
    t.headlineSmall = style(24, 400);
    t.titleLarge = style(22, 400);
    t.titleMedium = style(16, 500);
    t.titleSmall = style(14, 500);
    t.bodyLarge = style(16, 400);
    t.bodyMedium = style(14, 400);
    t.bodySmall = style(12, 400);
    t.labelLarge = style(14, 500);
    t.labelMedium = style(12, 500);
    t.labelSmall = style(11, 500);
    return t;
}
