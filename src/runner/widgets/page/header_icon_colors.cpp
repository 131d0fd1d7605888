/*
 * Derives the header icon's circle and glyph colours from the leading segment of a title.
 */
#include "header_icon_colors.h"

#include "colors/color_extension.h"

QString HeaderIconColors::split(const QString &title)
{
    // " - " is checked before a blank, so "A B - C" gives "A B", "A B" gives "A", and "A" stays
    // whole.
    const qsizetype dash = title.indexOf(QStringLiteral(" - "));
    if (dash >= 0)
        return title.left(dash);
    const qsizetype blank = title.indexOf(QLatin1Char(' '));
    return blank >= 0 ? title.left(blank) : title;
}

HeaderIconColors HeaderIconColors::forTitle(const QString &title)
{
    const QColor circle = ColorExtension::fromText(split(title));
    return {circle, ColorExtension::mostContrastingBlackOrWhite(circle)};
}
