/*
 * Checks doubleToString, parseRealNumber and truncateToInt64. doubleToString is expected to give
 * the shortest digits that read back to the same double: plain form with a decimal point for
 * magnitudes from 1e-6 up to but not including 1e21, exponent form otherwise, and the words NaN
 * and Infinity for those values. parseRealNumber accepts only a whole decimal real text, turning
 * overflow into infinity and underflow into zero. The random test compares each text with the
 * scientific output of std::to_chars, whose digits are the shortest round-trip ones.
 */
#include "foundation/text/real_number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

TEST(RealNumberText, ShortestRoundTripTextInPlainOrExponentForm)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The cases sit on both sides of each form boundary: 1e20 is plain with every zero written,
    // 1e21 is in exponent form, 1e-6 is plain, and 1e-7 and 1.5e-7 are in exponent form.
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
    // 9007199254740993 is 2^53 + 1, which has no exact double and becomes 2^53; the text only has
    // to read back as that double, and 1e22 checks the exponent form.
    for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-300, 9007199254740993.0, 4.35, 1e22, 12345.678e-10}) {
        const auto back = parseRealNumber(doubleToString(v));
        ASSERT_TRUE(back.has_value()) << doubleToString(v).toStdString();
        EXPECT_EQ(*back, v);
    }
}

// Random doubles (any bit pattern, plus short decimals as sheets hold them) against the rules:
// reads back exactly, carries the shortest digits, plain only from 1e-6 to below 1e21.
TEST(RealNumberText, RandomValuesFollowTheTextRules)
{
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        double value;
        // Even rounds build short decimals, an integer from -1000000 to 1000000 divided by 1 to
        // 1000; odd rounds read the 64 random bits as a double, which reaches subnormals and
        // extreme exponents.
        if (i % 2 == 0)
            value = double(std::int64_t(bits % 2000001) - 1000000) / double(1 + (bits >> 40) % 1000);
        else
            std::memcpy(&value, &bits, sizeof value);
        // NaN, the infinities and both zeros are left to the fixed cases, which pin their exact
        // text.
        if (!std::isfinite(value) || value == 0)
            continue;
        const QString text = doubleToString(value);
        const std::string latin = text.toStdString();
        const auto back = parseRealNumber(text);
        ASSERT_TRUE(back.has_value()) << latin;
        ASSERT_EQ(*back, value) << latin;

        char shortest[40];
        // fabs removes the sign so only digits and exponent remain; scientific to_chars with no
        // precision gives the shortest round-trip digits, e.g. 0.000123 gives 1.23e-04, whose
        // digits are 123.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, std::fabs(value), std::chars_format::scientific).ptr;
        std::string expectedDigits;
        for (const char *p = shortest; p < end && *p != 'e'; ++p) {
            if (*p != '.')
                expectedDigits += *p;
        }
        const bool exponentForm = latin.find('e') != std::string::npos;
        std::string mantissa = exponentForm ? latin.substr(0, latin.find('e')) : latin;
        std::string digits;
        for (const char c : mantissa) {
            if (c >= '0' && c <= '9')
                digits += c;
        }
        // Plain texts carry leading zeros (0.000123) and trailing ones (1200.0) around the digits.
        const size_t first = digits.find_first_not_of('0');
        const size_t last = digits.find_last_not_of('0');
        const size_t expectedLast = expectedDigits.find_last_not_of('0');
        ASSERT_EQ(digits.substr(first, last - first + 1), expectedDigits.substr(0, expectedLast + 1)) << latin;

        const double magnitude = std::fabs(value);
        // The form must switch exactly at the bounds: exponent below 1e-6 or from 1e21 up, plain
        // in between.
        ASSERT_EQ(exponentForm, magnitude < 1e-6 || magnitude >= 1e21) << latin;
        ASSERT_EQ(value < 0, latin.front() == '-') << latin;
        if (!exponentForm) {
            ASSERT_NE(latin.find('.'), std::string::npos) << latin;
        }
    }
}

// A text is accepted only if all of it is a number: no blanks, hex, NaN or Infinity words or
// full-width digits; a sign is allowed, and so is a missing integer or fraction part, as long as
// there is at least one digit.
TEST(RealNumberText, ParsesOnlyWholeRealNumberTexts)
{
    EXPECT_EQ(parseRealNumber("12.5"), 12.5);
    EXPECT_EQ(parseRealNumber("-3e2"), -300.0);
    EXPECT_EQ(parseRealNumber("+.5"), 0.5);
    EXPECT_EQ(parseRealNumber("5."), 5.0);
    // Exponents that are out of range do not fail: overflow gives infinity with the sign kept, and
    // underflow gives zero.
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
    // 2^63 is one more than the qint64 maximum and clamps to it, while -2^63 is exactly the
    // minimum.
    EXPECT_EQ(truncateToInt64(9223372036854775808.0), std::numeric_limits<qint64>::max());
    EXPECT_EQ(truncateToInt64(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(truncateToInt64(9223372036854774784.0), 9223372036854774784LL);  // largest double below 2^63
    // NaN truncates to 0.
    EXPECT_EQ(truncateToInt64(std::nan("")), 0);
}
