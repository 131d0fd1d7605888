/*
 * Checks RGB2HSL and HSL2RGB in both directions, the darken and lighten helpers that shift HSL
 * lightness, and HSL equality, hashing, total ordering and shortest round-trip printing.
 */
#include "colors/color_conversions.h"
#include "colors/hsl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Rgb2Hsl, ConvertsAndRoundTrips)
{
    const HSL red = RGB2HSL(RGB(255, 0, 0, 9));
    EXPECT_EQ(red.hue(), 0.0);
    EXPECT_EQ(red.saturation(), 1.0);
    EXPECT_EQ(red.lightness(), 0.5);
    // The input alpha of 9 is not carried over: the HSL holds 255, and the round trip returns an
    // opaque red.
    EXPECT_EQ(red.alpha(), 255);
    EXPECT_EQ(red.toString(), "HSL(0.0, 1.0, 0.5)");
    EXPECT_EQ(HSL2RGB(red), RGB(255, 0, 0, 255));

    const HSL azure = RGB2HSL(RGB(0, 128, 255));
    // With blue as the maximum, hue = 60 * ((0 - 128) / 255 + 4) = 60 * 3.498 = 209.88.
    EXPECT_EQ(azure.hue(), 209.8823529411765);
    EXPECT_EQ(azure.toValues(), "209.8823529411765, 1.0, 0.5");
    EXPECT_EQ(HSL2RGB(azure), RGB(0, 128, 255));

    for (const RGB &c : {RGB(12, 200, 99), RGB(250, 250, 3), RGB(7, 7, 7), RGB(200, 10, 180)})
        EXPECT_EQ(HSL2RGB(RGB2HSL(c)), c) << c.toString().toStdString();
}

TEST(Hsl2Rgb, WrapsHuesClampsTheRestAndRoundsHalvesUp)
{
    // A hue of 360 wraps round to 0, which is red.
    EXPECT_EQ(HSL2RGB(HSL(360, 1, 0.5, 255)), RGB(255, 0, 0));
    // -90 is 0.75 of the circle; red comes out at 127.49999999999989 and rounds down.
    EXPECT_EQ(HSL2RGB(HSL(-90, 1, 0.5, 255)), RGB(127, 0, 255));
    EXPECT_EQ(HSL2RGB(HSL(270, 1, 0.5, 255)), RGB(127, 0, 255));
    // The HSL alpha of 0 is dropped, and the grey comes out opaque.
    EXPECT_EQ(HSL2RGB(HSL(0, 0, 0.5, 0)), RGB(128, 128, 128, 255));  // 127.5 goes up
    // Saturation and lightness outside 0 to 1 are clamped, so 5 and 2 give white and -1 and -1
    // give black.
    EXPECT_EQ(HSL2RGB(HSL(0, 5, 2, 255)), RGB(255, 255, 255));
    EXPECT_EQ(HSL2RGB(HSL(0, -1, -1, 255)), RGB(0, 0, 0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN hue yields black, and an infinite hue with NaN saturation yields the mid grey.
    EXPECT_EQ(HSL2RGB(HSL(nan, 1, 0.5, 255)), RGB(0, 0, 0));
    EXPECT_EQ(HSL2RGB(HSL(inf, nan, 0.5, 255)), RGB(128, 128, 128));
}

TEST(Shading, MovesLightnessByAmountOver255AndStopsAtBlackAndWhite)
{
    // White loses 30 / 255 of lightness: 255 - 30 = 225.
    EXPECT_EQ(darken(RGB(255, 255, 255), 30), RGB(225, 225, 225));
    // Red has lightness 0.5; minus 51 / 255 = 0.2 leaves 0.3, which is 153.
    EXPECT_EQ(darken(RGB(255, 0, 0), 51), RGB(153, 0, 0));
    EXPECT_EQ(darken(RGB(5, 5, 5, 0), 100), RGB(0, 0, 0, 255));  // opaque, whatever came in
    EXPECT_EQ(lighten(RGB(250, 250, 250), 100), RGB(255, 255, 255));
    EXPECT_EQ(lighten(RGB(0, 0, 0), 51), RGB(51, 51, 51));
    // A negative amount moves the other way, the same as the opposite helper.
    EXPECT_EQ(darken(RGB(10, 20, 30), -51), lighten(RGB(10, 20, 30), 51));
    // The largest 64-bit amount stops at white rather than overflowing.
    EXPECT_EQ(lighten(RGB(1, 2, 3), std::numeric_limits<qint64>::max()), RGB(255, 255, 255));
}

TEST(Hsl, EqualsToSixDecimalsAndOrdersDoublesTotally)
{
    // Hue is compared to six decimals: 1.0000004 matches 1.0, but 1.000001 does not.
    EXPECT_EQ(HSL(1.0000004, 0.5, 0.25, 255), HSL(1.0, 0.5, 0.25, 255));
    // The hash follows the same rounding, so equal values hash alike.
    EXPECT_EQ(qHash(HSL(1.0000004, 0.5, 0.25, 255)), qHash(HSL(1.0, 0.5, 0.25, 255)));
    EXPECT_NE(HSL(1.000001, 0.5, 0.25, 255), HSL(1.0, 0.5, 0.25, 255));
    EXPECT_NE(HSL(1, 0.5, 0.25, 0), HSL(1, 0.5, 0.25, 255));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Ordering is total: -0.0 sorts before 0.0, NaN after every number including 1e300, and NaN
    // equals NaN. Fields are compared as hue, saturation, lightness, then alpha.
    EXPECT_EQ(HSL(-0.0, 0, 0, 0).compareTo(HSL(0.0, 0, 0, 0)), -1);
    EXPECT_EQ(HSL(nan, 0, 0, 0).compareTo(HSL(1e300, 0, 0, 0)), 1);
    EXPECT_EQ(HSL(nan, 0, 0, 0).compareTo(HSL(nan, 0, 0, 0)), 0);
    EXPECT_EQ(HSL(1, 0.2, 0, 0).compareTo(HSL(1, 0.1, 1, 0)), 1);
    EXPECT_EQ(HSL(1, 0.1, 0.3, 0).compareTo(HSL(1, 0.1, 0.4, 0)), -1);
    EXPECT_EQ(HSL(1, 0.1, 0.3, 1).compareTo(HSL(1, 0.1, 0.3, 0)), 1);
}

TEST(Hsl, PrintsTheShortestRoundTripDecimals)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Numbers from 1e21 up, and below 1e-6, print in exponent form; otherwise a whole number gets
    // ".0".
    EXPECT_EQ(HSL(1e21, 1e-7, 123456.789, 0).toValues(), "1e+21, 1e-7, 123456.789");
    EXPECT_EQ(HSL(1e20, 0.000001, 1.5e-7, 0).toValues(), "100000000000000000000.0, 0.000001, 1.5e-7");
    EXPECT_EQ(HSL(-0.0, -2.5, 0.1, 0).toValues(), "-0.0, -2.5, 0.1");
    EXPECT_EQ(HSL(std::nan(""), inf, -inf, 0).toString(), "HSL(NaN, Infinity, -Infinity)");
    EXPECT_EQ(HSL(1.7976931348623157e308, 0, 0, 0).toValues(), "1.7976931348623157e+308, 0.0, 0.0");
}

}  // namespace
