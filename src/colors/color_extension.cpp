/*
 * Reads Qt colours as 8-bit RGB through channel8, shades them with the conversions' darken and
 * lighten, and derives a colour from a text hash. Shading works on an opaque copy and puts the
 * colour's own alpha back afterwards, because the shaded result is always opaque.
 */
#include "color_extension.h"

#include "color_conversions.h"
#include "color_rounding.h"
#include "rgb_extension.h"

namespace {

qint64 channel8(float component)
{
    // Scales to 0..255 and rounds halves away from zero: 0.5 gives 127.5, then 128. The unsigned
    // cast keeps only the low 8 bits, so out-of-range results wrap rather than clamp.
    return qint64(quint64(roundHalfAwayFromZero(double(component) * 255)) & 0xFF);
}

QColor shaded(const QColor &color, int amount, RGB (*shade)(const RGB &, qint64))
{
    const RGB opaque(channel8(color.redF()), channel8(color.greenF()), channel8(color.blueF()), 255);
    // The 0..255 amount becomes a percent that is passed as the step count: 30 gives 11.76,
    // rounded to 12.
    const qint64 percent = roundHalfAwayFromZero(double(amount) / 255 * 100);
    const RGB s = shade(opaque, percent);
    return RgbExtension::toColor(RGB(s.red(), s.green(), s.blue(), channel8(color.alphaF())));
}

}  // namespace

RGB ColorExtension::toRGB(const QColor &color)
{
    return RGB(channel8(color.redF()), channel8(color.greenF()), channel8(color.blueF()),
               channel8(color.alphaF()));
}

QColor ColorExtension::monochrome(const QColor &color)
{
    QColor grey = RgbExtension::toColor(toRGB(color).monochrome());
    // toRGB rounded alpha to 8 bits; this restores the colour's exact alpha.
    grey.setAlphaF(color.alphaF());
    return grey;
}

QColor ColorExtension::mostContrastingBlackOrWhite(const QColor &color)
{
    return RgbExtension::toColor(toRGB(color).mostContrastingBlackOrWhite());
}

QColor ColorExtension::darken(const QColor &color, int amount)
{
    return shaded(color, amount, &::darken);
}

QColor ColorExtension::lighten(const QColor &color, int amount)
{
    return shaded(color, amount, &::lighten);
}

QColor ColorExtension::fromText(const QString &text)
{
    // Wrapping 64-bit arithmetic, done unsigned so that overflow is defined.
    quint64 hash = 0;
    for (QChar c : text)
        hash = hash * 31 + c.unicode();
    const qint64 signedHash = qint64(hash);
    // The absolute value of the hash read as signed. Example: "a" hashes to 97, so v is 97 and the
    // colour is (0, 97, 0).
    const quint64 magnitude = signedHash < 0 ? 0 - hash : hash;  // |INT64_MIN| wraps to itself
    const quint64 v = magnitude % 0x1000000;
    // Green and blue are taken crossed: green from the low byte, blue from the middle one.
    return QColor::fromRgb(int((v >> 16) & 0xFF), int(v & 0xFF), int((v >> 8) & 0xFF), 255);
}
