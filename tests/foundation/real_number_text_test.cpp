#include "foundation/real_number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(RealNumberText, ShortestRoundTripTextInPlainOrExponentForm)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {1.0, "1.0"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000.0"},
        {1.5e-7, "1.5e-7"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456789.0, "123456789.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {-2.5, "-2.5"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {123.456, "123.456"},
        {std::nan(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(doubleToString(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(RealNumberText, EveryFiniteTextReadsBackAsTheSameDouble)
{
    for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-300, 9007199254740993.0, 4.35, 1e22, 12345.678e-10}) {
        const auto back = parseRealNumber(doubleToString(v));
        ASSERT_TRUE(back.has_value()) << doubleToString(v).toStdString();
        EXPECT_EQ(*back, v);
    }
}

TEST(RealNumberText, ParsesOnlyWholeRealNumberTexts)
{
    EXPECT_EQ(parseRealNumber("12.5"), 12.5);
    EXPECT_EQ(parseRealNumber("-3e2"), -300.0);
    EXPECT_EQ(parseRealNumber("+.5"), 0.5);
    EXPECT_EQ(parseRealNumber("5."), 5.0);
    EXPECT_EQ(parseRealNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseRealNumber("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseRealNumber("1e-400"), 0.0);
    EXPECT_EQ(parseRealNumber("0.0000000001e-400"), 0.0);
    for (const char *bad : {"", ".", "-", "1e", "e5", "1.2.3", "NaN", "Infinity", "0x10", " 1", "1 ", "１"})
        EXPECT_FALSE(parseRealNumber(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(RealNumberText, TruncationClampsToTheIntegerRange)
{
    EXPECT_EQ(truncateToInt64(12.9), 12);
    EXPECT_EQ(truncateToInt64(-12.9), -12);
    EXPECT_EQ(truncateToInt64(1e30), std::numeric_limits<qint64>::max());
    EXPECT_EQ(truncateToInt64(-1e30), std::numeric_limits<qint64>::min());
    EXPECT_EQ(truncateToInt64(9223372036854775808.0), std::numeric_limits<qint64>::max());
    EXPECT_EQ(truncateToInt64(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(truncateToInt64(9223372036854774784.0), 9223372036854774784LL);  // largest double below 2^63
    EXPECT_EQ(truncateToInt64(std::nan("")), 0);
}
