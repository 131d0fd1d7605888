/*
 * Checks ColorScheme::fromSeed by measuring its output: helpers here compute relative luminance,
 * contrast ratio and hue distance, so the schemes are tested against properties instead of fixed
 * colour values.
 */
#include "test_support.h"

#include "controls/theme/color_scheme.h"

#include <cmath>

namespace {

double luminance(const QColor &c)
{
    // Turns a 0..1 sRGB channel into linear light. The weighted sum of the three linear channels
    // gives relative luminance in 0..1.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The result runs from 1 to 21; adding 0.05 keeps the zero luminance of black from dividing by
    // zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double hueDistance(int a, int b)
{
    // Shortest way round the hue circle: hues 350 and 10 give 20, not 340.
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

}  // namespace

TEST(ColorScheme, GeneratedSchemesHaveTheMaterialProperties)
{
    for (QRgb seed : {ColorScheme::baselineSeed, ColorScheme::blueSeed}) {
        for (Brightness b : {Brightness::light, Brightness::dark}) {
            const ColorScheme s = ColorScheme::fromSeed(seed, b);
            SCOPED_TRACE(QString::number(seed, 16).toStdString() + (b == Brightness::dark ? " dark" : " light"));
            EXPECT_EQ(s.brightness, b);
            EXPECT_LE(hueDistance(s.primary.hue(), QColor::fromRgba(seed).hue()), 25);
            EXPECT_GE(contrastRatio(s.onPrimary, s.primary), 4.5);
            EXPECT_GE(contrastRatio(s.onSurface, s.surface), 4.5);
            // Dark schemes have dark surfaces, light ones light surfaces.
            EXPECT_EQ(luminance(s.surface) < 0.2, b == Brightness::dark);
            EXPECT_EQ(s.primary.alpha(), 255);
        }
    }
}

TEST(ColorScheme, OnlyGeneratedSeedsAreKnown)
{
    // A seed that is not one of the generated ones throws instead of giving a scheme.
    EXPECT_THROW(ColorScheme::fromSeed(0xFF123456, Brightness::light), std::invalid_argument);
}
