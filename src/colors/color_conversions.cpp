/*
 * Converts colours between hex text, RGB and HSL, and lightens or darkens RGB by shifting the HSL
 * lightness. Hex text is read leniently: unreadable parts become zero channels, and a wrong length
 * adds a log line.
 */
#include "color_conversions.h"

#include "color_rounding.h"
#include "foundation/logging/logger.h"

#include <algorithm>
#include <cmath>

namespace {

Logger &logger()
{
    // Looked up once and kept for later calls.
    static Logger &l = Logger::get(QStringLiteral("Colors"));
    return l;
}

bool isTransparent(const QString &text)
{
    // Lower-casing never shortens this word's length, so a different length can never match.
    return text.size() == 11 && text.toLower() == QLatin1String("transparent");
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    // -1 marks a non-hex character, which hexPair turns into 0.
    return -1;
}

// Up to two characters of s from pos; an empty or unreadable pair is 0.
qint64 hexPair(const QString &s, qsizetype pos)
{
    if (pos >= s.size())
        return 0;
    // A lone last digit counts by itself: "ABC" at position 2 gives 0x0C.
    const qsizetype len = std::min<qsizetype>(2, s.size() - pos);
    qint64 value = 0;
    for (qsizetype i = 0; i < len; ++i) {
        const int d = hexDigit(s.at(pos + i));
        if (d < 0)
            return 0;
        value = value * 16 + d;
    }
    return value;
}

// Scales n into 0..1 relative to max; hues wrap round, other values are clamped first.
double bound01(double n, double max)
{
    if (max != 360)
        n = std::min(max, std::max(0.0, n));
    // The exact maximum maps to 1, not the 0 that fmod would give; a hue of 400 gives 40 / 360,
    // and -30 gives 330 / 360.
    if (std::abs(n - max) < 0.000001)
        return 1;
    double r = std::fmod(n, max);
    if (r < 0)
        r += max;
    return r / max;
}

double hueToChannel(double p, double q, double t)
{
    // t is first wrapped into 0..1, since the callers add or subtract a third of a turn.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

RGB shade(const RGB &rgb, double delta)
{
    const HSL x = RGB2HSL(rgb);
    const double lightness = std::min(1.0, std::max(0.0, x.lightness() + delta));
    return HSL2RGB(HSL(x.hue(), x.saturation(), lightness, 255));
}

}  // namespace

QString shortHex(const QString &text)
{
    if (isTransparent(text))
        return QStringLiteral("transparent");
    QString s = text.toUpper();
    // Everything up to and including the first '#' is dropped, and longer text keeps its last six
    // characters: "#80FF0000" gives "FF0000".
    const qsizetype hash = s.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        s = s.mid(hash + 1);
    return s.size() > 6 ? s.right(6) : s;
}

RGB HEX2RGB(const QString &text)
{
    if (text == QLatin1String("null"))
        return RGB(0, 0, 0);
    const QString s = shortHex(text);
    // A wrong length is only logged and parsing goes on, so "ABC" gives RGB(171, 12, 0) and
    // "transparent" gives black.
    if (s.size() != 6 && logger().isLoggable(LogLevel::INFO))
        logger().info(QStringLiteral("colors Invalid hex color ") + text);
    return RGB(hexPair(s, 0), hexPair(s, 2), hexPair(s, 4));
}

HSL RGB2HSL(const RGB &rgb)
{
    const double r = double(rgb.red()) / 255;
    const double g = double(rgb.green()) / 255;
    const double b = double(rgb.blue()) / 255;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0;
    double s = 0;
    if (max != min) {
        const double d = max - min;
        // Pure red (255, 0, 0) gives max 1, min 0 and l 0.5, so s = 1 / 1 = 1, and since max == r
        // the hue is 0.
        s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
        if (max == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (max == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    // The hue is returned in degrees; saturation and lightness stay in 0..1.
    return HSL(h * 360, s, l, 255);
}

RGB HSL2RGB(const HSL &hsl)
{
    const double h = bound01(hsl.hue(), 360);
    // Scaled to 0..100 and back through bound01, which clamps them into 0..1.
    const double s = bound01(hsl.saturation() * 100, 100);
    const double l = bound01(hsl.lightness() * 100, 100);
    double r = l, g = l, b = l;
    if (s != 0) {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        r = hueToChannel(p, q, h + 1.0 / 3);
        g = hueToChannel(p, q, h);
        b = hueToChannel(p, q, h - 1.0 / 3);
    }
    return RGB(roundHalfAwayFromZero(r * 255), roundHalfAwayFromZero(g * 255),
               roundHalfAwayFromZero(b * 255));
}

RGB darken(const RGB &rgb, qint64 amount)
{
    // amount counts steps of 1/255 of lightness: 51 lowers it by 0.2, clamped at 0.
    return shade(rgb, -(double(amount) / 255));
}

RGB lighten(const RGB &rgb, qint64 amount)
{
    return shade(rgb, double(amount) / 255);
}
