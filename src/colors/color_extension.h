#pragma once

#include "rgb.h"

#include <QColor>
#include <QString>

// Shades, greys and contrast colours of Qt colours, through the colour library. A channel counts as
// round(component * 255), halves away from zero, taken to its low 8 bits.
namespace ColorExtension {

RGB toRGB(const QColor &color);

QColor monochrome(const QColor &color);                   // keeps the colour's alpha
QColor mostContrastingBlackOrWhite(const QColor &color);  // always opaque

// amount is 0 to 255 and becomes round(amount / 255 * 100) steps of 1/255 lightness: 30 darkens by
// 12/255, 75 lightens by 29/255. The colour keeps its alpha.
QColor darken(const QColor &color, int amount);
QColor lighten(const QColor &color, int amount);

// A stable opaque colour for a text, from a 31-based hash of its UTF-16 code units.
QColor fromText(const QString &text);

}  // namespace ColorExtension
