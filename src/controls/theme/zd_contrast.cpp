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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ZDContrast::readable(const QColor &preferred, const QColor &fallback, const QColor &background, double leastRatio)
{
    return ratio(preferred, background) >= leastRatio ? preferred : fallback;
}

QColor ZDContrast::atLeast(const QColor &color, const QColor &background, double leastRatio)
{
    if (ratio(color, background) >= leastRatio)
        return color;
    // Further the way the colour already lies from the background (a light grey on a mid grey
    // turns lighter); the other way only when that end cannot reach the ratio.
    QColor target = luminance(color) >= luminance(background) ? QColor(Qt::white) : QColor(Qt::black);
    if (ratio(target, background) < leastRatio)
        target = target == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    const auto mix = [&](double t) {
        return QColor::fromRgbF(float(color.redF() + (target.redF() - color.redF()) * t),
                                float(color.greenF() + (target.greenF() - color.greenF()) * t),
                                float(color.blueF() + (target.blueF() - color.blueF()) * t), color.alphaF());
    };
    // The contrast grows with the mix: the least mix that reaches the ratio, to 1/256.
    double low = 0;
    double high = 1;
    for (int i = 0; i < 8; ++i) {
        const double middle = (low + high) / 2;
        (ratio(mix(middle), background) >= leastRatio ? high : low) = middle;
    }
    return mix(high);
}
