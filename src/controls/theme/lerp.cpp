/*
 * Linear interpolation of numbers and colours. Colour channels are cut to whole numbers, and a
 * missing colour is faded through its alpha alone.
 */
#include "lerp.h"

#include <algorithm>
#include <cmath>

namespace Lerp {

double number(double a, double b, double t)
{
    return a + (b - a) * t;
}

std::optional<double> number(const std::optional<double> &a, const std::optional<double> &b, double t)
{
    if (!a && !b)
        return std::nullopt;
    // For example, an unset a and a b of 10 at t 0.5 give 5.
    return number(a.value_or(0.0), b.value_or(0.0), t);
}

namespace {

int channel(int a, int b, double t)
{
    // For 0 to 255 at t 0.5 the value 127.5 becomes 127; values from t outside 0..1 are clamped to
    // the channel range.
    const double v = number(a, b, t);
    // Truncation first, as the toolkit does; clamping before the cast keeps it defined.
    return static_cast<int>(std::clamp(std::trunc(v), 0.0, 255.0));
}

}  // namespace

QColor scaleAlpha(const QColor &color, double factor)
{
    QColor c = color;
    // This rounds rather than truncates: alpha 255 at factor 0.5 gives 128.
    c.setAlpha(static_cast<int>(std::clamp(std::round(color.alpha() * factor), 0.0, 255.0)));
    return c;
}

std::optional<QColor> color(const std::optional<QColor> &a, const std::optional<QColor> &b, double t)
{
    if (!a && !b)
        return std::nullopt;
    if (!a)
        return scaleAlpha(*b, t);
    if (!b)
        return scaleAlpha(*a, 1.0 - t);
    return QColor(channel(a->red(), b->red(), t), channel(a->green(), b->green(), t), channel(a->blue(), b->blue(), t),
                  channel(a->alpha(), b->alpha(), t));
}

}  // namespace Lerp
