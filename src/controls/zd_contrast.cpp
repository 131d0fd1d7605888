/*
 * Computes the WCAG contrast ratio from relative luminance, and picks between two colours by that
 * ratio.
 */
#include "zd_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor &c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

double ZDContrast::ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The larger luminance is always the numerator, so the ratio is at least 1 in either argument
    // order; black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ZDContrast::readable(const QColor &preferred, const QColor &fallback, const QColor &background, double leastRatio)
{
    return ratio(preferred, background) >= leastRatio ? preferred : fallback;
}
