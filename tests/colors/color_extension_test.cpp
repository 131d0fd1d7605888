/*
 * Checks the helpers that convert between QColor and the program's RGB value, plus the shading,
 * grey, contrast and text-hash helpers. Each QColor result is reduced to 8-bit channels by eight
 * and then compared with an expected RGB.
 */
#include "colors/color_extension.h"
#include "colors/rgb_extension.h"

#include <gtest/gtest.h>

namespace {

// Reads the 8-bit red, green, blue and alpha accessors, so two colours compare as four integers
// and not as QColor's finer internal values.
RGB eight(const QColor &c)
{
    return RGB(c.red(), c.green(), c.blue(), c.alpha());
}

TEST(RgbExtension, TakesTheLow8BitsOfEachChannel)
{
    // Only the low 8 bits of each channel survive: 300 - 256 = 44 and -1 becomes 255. The
    // three-argument RGB gives alpha 255.
    EXPECT_EQ(eight(RgbExtension::toColor(RGB(300, -1, 0))), RGB(44, 255, 0, 255));
    // An alpha of 256 wraps to 0 in the same way.
    EXPECT_EQ(eight(RgbExtension::toColor(RGB(1, 2, 3, 256))), RGB(1, 2, 3, 0));
}

TEST(ColorExtension, ToRgbRoundsHalfComponentsUp)
{
    // Float components are scaled by 255 and halves go up: 0.5 * 255 = 127.5 becomes 128 for both
    // red and alpha.
    EXPECT_EQ(ColorExtension::toRGB(QColor::fromRgbF(0.5f, 0, 1, 0.5f)), RGB(128, 0, 255, 128));
    EXPECT_EQ(ColorExtension::toRGB(QColor(1, 2, 3, 4)), RGB(1, 2, 3, 4));
}

TEST(ColorExtension, ShadesByAPercentOfTheAmount)
{
    // The amount becomes round(amount / 255 * 100) steps of 1/255: white loses exactly that much.
    const struct { int amount; int steps; } cases[] = {{30, 12}, {75, 29}, {100, 39}, {200, 78}, {0, 0}, {255, 100}};
    for (const auto &c : cases) {
        // For amount 30: 30 / 255 * 100 = 11.76, which rounds to 12 steps, so white darkens to 243
        // and black lightens to 12.
        const int v = 255 - c.steps;
        EXPECT_EQ(eight(ColorExtension::darken(Qt::white, c.amount)), RGB(v, v, v)) << c.amount;
        EXPECT_EQ(eight(ColorExtension::lighten(Qt::black, c.amount)), RGB(c.steps, c.steps, c.steps))
            << c.amount;
    }
    // Alpha is left as it came in; only the colour channels move by the 12 steps.
    EXPECT_EQ(eight(ColorExtension::darken(QColor(255, 255, 255, 128), 30)), RGB(243, 243, 243, 128));
    EXPECT_EQ(eight(ColorExtension::darken(QColor(0xF7, 0xF7, 0xF7), 200)), RGB(169, 169, 169));
    EXPECT_EQ(eight(ColorExtension::lighten(QColor(100, 150, 200), 75)), RGB(143, 179, 215));
}

TEST(ColorExtension, GreyAndContrast)
{
    // Red 255 weighted by 0.299 is 76.245, which gives 76. The half alpha is kept.
    EXPECT_EQ(eight(ColorExtension::monochrome(QColor(255, 0, 0, 128))), RGB(76, 76, 76, 128));
    // Even fully transparent black gets opaque white, because the result carries the default alpha
    // of 255.
    EXPECT_EQ(eight(ColorExtension::mostContrastingBlackOrWhite(QColor(0, 0, 0, 0))), RGB(255, 255, 255));
    EXPECT_EQ(eight(ColorExtension::mostContrastingBlackOrWhite(QColor(200, 200, 200, 10))), RGB(0, 0, 0));
}

TEST(ColorExtension, FromTextHashesCodeUnitsWithCrossedGreenAndBlue)
{
    const struct { QString text; RGB expected; } cases[] = {
        {"", RGB(0, 0, 0)},
        {"abc", RGB(1, 98, 120)},  // 96354 = 0x017862: red 0x01, green 0x62, blue 0x78
        {"NORVO - order limits (Korvel 3.0)", RGB(168, 138, 47)},
        {QString::fromUtf8("\u00dcn\u00efc\u00f8d\u00e9 \U0001F600 colour"), RGB(44, 96, 39)},
        {QString(1000, u'x'), RGB(192, 0, 204)},  // wraps round many times
        // Code units whose hash is exactly 2^63, the most negative 64-bit value: it gives 0.
        {QStringView(u"\x0b\x16\x00\x03\x12\x09\x05\x11\x12\x0a\x04\x03\x08", 13).toString(), RGB(0, 0, 0)},
        // One more is -(2^63 - 1), whose magnitude keeps all 24 low bits.
        {QStringView(u"\x0b\x16\x00\x03\x12\x09\x05\x11\x12\x0a\x04\x03\x09", 13).toString(), RGB(255, 255, 255)},
    };
    for (const auto &c : cases) {
        const QColor colour = ColorExtension::fromText(c.text);
        EXPECT_EQ(eight(colour), c.expected) << c.text.left(40).toStdString();
        // Every text, the empty one included, yields a fully opaque colour.
        EXPECT_EQ(colour.alphaF(), 1.0f);
    }
}

}  // namespace
