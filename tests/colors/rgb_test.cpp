/*
 * Checks RGB: reading text with fromString and HEX2RGB, the lines these write to the "Colors"
 * logger, shortHex, monochrome, black-or-white contrast, and ordering, hashing and printing.
 * Components are 64-bit integers that are never clamped, so cases reach the qint64 limits. The
 * ColorsLog fixture lets INFO through and gathers the logger's lines, so each case can demand
 * exactly the lines it expects.
 */
#include "colors/color_conversions.h"
#include "colors/rgb.h"
#include "foundation/logging/logger.h"

#include <gtest/gtest.h>

#include <QSet>

#include <limits>
#include <mutex>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Collects the lines of the "Colors" logger with INFO let through.
class ColorsLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // INFO must pass for the "Invalid hex color" lines to arrive at all.
        Logger::get("Colors").setLevel(LogLevel::INFO);
        // The listener and lines() both lock m_mutex around m_lines.
        m_handle = Logger::addListener([this](const LogRecord &r) {
            if (r.loggerName == QLatin1String("Colors")) {
                std::lock_guard lock(m_mutex);
                m_lines << r.level.toString() + ": " + r.message;
            }
        });
    }
    void TearDown() override
    {
        Logger::removeListener(m_handle);
        // nullopt clears the level set in SetUp, so later tests see the logger as before.
        Logger::get("Colors").setLevel(std::nullopt);
    }
    QStringList lines()
    {
        std::lock_guard lock(m_mutex);
        // Taking the list empties it, so each call returns only the lines written since the
        // previous call.
        return std::exchange(m_lines, {});
    }

private:
    int m_handle = 0;
    std::mutex m_mutex;
    QStringList m_lines;
};

struct ParseCase {
    QString text;
    RGB expected;
    QString logLine;  // empty: no line expected
};

// Prints just the text, so a failing case is named readably in the test output.
void PrintTo(const ParseCase &c, std::ostream *os) { *os << '"' << c.text.toStdString() << '"'; }

class FromString : public ColorsLog, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(FromString, GivesTheColourAndOnlyTheExpectedLogLine)
{
    const ParseCase &c = GetParam();
    const RGB rgb = RGB::fromString(c.text);
    EXPECT_EQ(rgb, c.expected) << rgb.toString().toStdString() << " alpha " << rgb.alpha();
    const QStringList expectedLines = c.logLine.isEmpty() ? QStringList() : QStringList{c.logLine};
    EXPECT_EQ(lines(), expectedLines);
}

// 50% is 127.5 and rounds to 128, and 210% is 535.5 and rounds to 536. "aliceblue" is no name, so
// its last six characters "ceblue" are read as hex pairs: CE is 206 and the pairs that are not hex
// give 0. "12345678" keeps its last six digits, giving 0x34, 0x56, 0x78. "#F80" has too few
// digits: it logs a line and reads F8 as 248.
INSTANTIATE_TEST_SUITE_P(
    Texts, FromString,
    ::testing::Values(
        // Transparency and the empty text.
        ParseCase{"transparent", RGB(0, 0, 0, 0), {}},
        ParseCase{"TransPARENT", RGB(0, 0, 0, 0), {}},
        ParseCase{"", RGB(0, 0, 0), {}},
        // Lists of components: the word before the bracket is never looked at.
        ParseCase{"rgb(255, 0, 0)", RGB(255, 0, 0), {}},
        ParseCase{"rgba(10, 20, 30, 0.5)", RGB(10, 20, 30), {}},
        ParseCase{"hsl(120, 50%, 50%)", RGB(120, 128, 128), {}},
        ParseCase{"10,20", RGB(10, 20, 0), {}},
        ParseCase{"rgb(1,2,3", RGB(1, 2, 3), {}},
        ParseCase{"1,2,3)x(4,5,6)", RGB(4, 5, 6), {}},
        // Percentages: the factor is 255 * 0.01, a hair above 2.55, and halves round away from zero.
        ParseCase{"50%,100%,0%", RGB(128, 255, 0), {}},
        ParseCase{"210%,-210%,0", RGB(536, -536, 0), {}},
        ParseCase{"1e1%, .5%, 10%%", RGB(26, 1, 0), {}},
        // Names, case included, and hex codes.
        ParseCase{"AliceBlue", RGB(240, 248, 255), {}},
        ParseCase{"#AliceBlue", RGB(240, 248, 255), {}},
        ParseCase{"aliceblue", RGB(206, 0, 0), {}},
        ParseCase{"RAL 9005", RGB(10, 10, 11), {}},
        ParseCase{"P 1-1 C", RGB(248, 247, 242), {}},
        ParseCase{"P 1-1 U", RGB(252, 250, 241), {}},
        ParseCase{"#ff8800", RGB(255, 136, 0), {}},
        ParseCase{"12345678", RGB(52, 86, 120), {}},
        ParseCase{"#F80", RGB(248, 0, 0), "INFO: colors Invalid hex color F80"},
        ParseCase{"##123456", RGB(0x12, 0x34, 0x56), {}},
        // Malformed and foreign input: unreadable parts count as 0, nothing is clamped.
        ParseCase{"(", RGB(0, 0, 0), "INFO: colors Invalid hex color "},
        ParseCase{" +7 , x, 1e3%", RGB(7, 0, 2550), {}},
        ParseCase{"1.5,0x10,--3", RGB(0, 0, 0), {}},
        ParseCase{QString::fromUtf8("\u00a05\u3000,\ufeff6,7\u2028"), RGB(5, 6, 7), {}},
        ParseCase{QString::fromUtf8("\u0663,\uff14,\u00e9%"), RGB(0, 0, 0), {}},
        ParseCase{"-9223372036854775808,9223372036854775807,9223372036854775808",
                  RGB(kMin, kMax, 0), {}},
        ParseCase{"1e400%,NaN%,Infinity%", RGB(0, 0, 0), {}},
        ParseCase{"1e300%,-1e300%,1", RGB(kMax, kMin, 1), {}},
        ParseCase{QString::fromUtf8("caf\u00e9"), RGB(0xCA, 0, 0), "INFO: colors Invalid hex color caf\u00e9"},
        ParseCase{QString::fromUtf8("stra\u00dfe"), RGB(0, 0, 0), {}}));

TEST_F(ColorsLog, HugeTextsAreReadWithoutTrouble)
{
    // Four million characters, or a million or so separators, are still parsed with no log line.
    EXPECT_EQ(RGB::fromString(QString(4'000'000, u'A')), RGB(170, 170, 170));
    QString list = QStringLiteral("1,2,3");
    list += QString(2'000'000, u',');
    EXPECT_EQ(RGB::fromString(list), RGB(1, 2, 3));
    const QString digits = QString(100'000, u'0') + QStringLiteral("50%");
    // 100000 leading zeros do not change the value read: 50% still gives 128.
    EXPECT_EQ(RGB::fromString(digits + "," + digits + ",0"), RGB(128, 128, 0));
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ColorsLog, Hex2RgbReadsThePairsThatAreThere)
{
    EXPECT_EQ(HEX2RGB("null"), RGB(0, 0, 0));
    EXPECT_EQ(HEX2RGB("#12#3456"), RGB(0, 0x34, 0x56));  // last six of "12#3456": "2#" is no pair
    // Pairs that are not hex read as 0.
    EXPECT_EQ(HEX2RGB("GG0000"), RGB(0, 0, 0));
    EXPECT_EQ(HEX2RGB("transparent"), RGB(0, 0, 0));
    EXPECT_EQ(HEX2RGB("1"), RGB(1, 0, 0));
    // Of these five texts, only "transparent" and "1" wrote a line.
    EXPECT_EQ(lines(), QStringList({"INFO: colors Invalid hex color transparent",
                                    "INFO: colors Invalid hex color 1"}));
}

TEST(ShortHex, NormalisesToTheLastSixDigitsAfterTheFirstHash)
{
    // "transparent" is kept as a word in lower case; hex digits are upper-cased.
    EXPECT_EQ(shortHex("transparent"), "transparent");
    EXPECT_EQ(shortHex("TRANSPARENT"), "transparent");
    EXPECT_EQ(shortHex("#ab#cdef12"), "CDEF12");  // "AB#CDEF12" after the first "#", last six
    EXPECT_EQ(shortHex("ff"), "FF");
    EXPECT_EQ(shortHex(""), "");
}

TEST(Monochrome, TruncatesTheWeightedSumSoSixtyFiveGreysLoseOne)
{
    // 0.299 v + 0.587 v + 0.114 v falls just below v in double precision for these greys.
    const QSet<int> oneLess{1,   2,   4,   8,   11,  13,  16,  22,  26,  27,  32,  39,  44,
                            51,  52,  54,  57,  59,  61,  64,  78,  81,  88,  91,  95,  101,
                            102, 104, 108, 114, 115, 118, 122, 127, 128, 143, 149, 156, 157,
                            162, 169, 175, 176, 182, 183, 190, 195, 202, 203, 204, 208, 209,
                            216, 223, 225, 228, 230, 235, 236, 239, 241, 244, 249, 251, 254};
    // Guards the hand-typed list against a dropped or repeated number.
    ASSERT_EQ(oneLess.size(), 65);
    for (int v = 0; v <= 255; ++v) {
        const int expected = oneLess.contains(v) ? v - 1 : v;
        // Alpha 7 passes through unchanged.
        EXPECT_EQ(RGB(v, v, v, 7).monochrome(), RGB(expected, expected, expected, 7)) << v;
    }
    // Sums are truncated, not rounded: 0.299 * 255 = 76.245 gives 76, and 0.587 * 255 = 149.685
    // gives 149.
    EXPECT_EQ(RGB(255, 0, 0).monochrome().red(), 76);
    EXPECT_EQ(RGB(0, 255, 0).monochrome().red(), 149);
    // Even at the qint64 limits the weighted sum stays close to the input instead of wrapping
    // round.
    EXPECT_GT(RGB(kMax, kMax, kMax).monochrome().red(), kMax - 4096);  // no overflow
    EXPECT_LT(RGB(kMin, kMin, kMin).monochrome().red(), kMin + 4096);
}

TEST(MostContrastingBlackOrWhite, IsWhiteUpToGrey160)
{
    const RGB white(255, 255, 255, 255), black(0, 0, 0, 255);
    // Grey 160 still gets white and 161 gets black. The input alpha of 0 does not carry over into
    // the opaque result.
    EXPECT_EQ(RGB(160, 160, 160, 0).mostContrastingBlackOrWhite(), white);
    EXPECT_EQ(RGB(161, 161, 161, 0).mostContrastingBlackOrWhite(), black);
    // Pure red and pure green both fall on the white side.
    EXPECT_EQ(RGB(255, 0, 0).mostContrastingBlackOrWhite(), white);
    EXPECT_EQ(RGB(0, 255, 0).mostContrastingBlackOrWhite(), white);
    EXPECT_EQ(RGB(200, 200, 200).mostContrastingBlackOrWhite(), black);
}

TEST(Rgb, OrdersByRedGreenBlueThenAlphaAndPrintsWithoutAlpha)
{
    EXPECT_EQ(RGB(1, 9, 9, 9).compareTo(RGB(2, 0, 0, 0)), -1);
    EXPECT_EQ(RGB(1, 2, 9).compareTo(RGB(1, 3, 0)), -1);
    EXPECT_EQ(RGB(1, 2, 4).compareTo(RGB(1, 2, 3)), 1);
    // Alpha is compared last, after red, green and blue are equal.
    EXPECT_EQ(RGB(1, 2, 3, 0).compareTo(RGB(1, 2, 3, 255)), -1);
    // Three components mean alpha 255, so these two are the same colour.
    EXPECT_EQ(RGB(1, 2, 3).compareTo(RGB(1, 2, 3, 255)), 0);
    EXPECT_NE(RGB(1, 2, 3, 0), RGB(1, 2, 3));
    EXPECT_EQ(qHash(RGB(1, 2, 3)), qHash(RGB(1, 2, 3, 255)));
    // toString leaves alpha out, and toValues prints components unclamped, negatives included.
    EXPECT_EQ(RGB(255, 0, 0, 0).toString(), "RGB(255, 0, 0)");
    EXPECT_EQ(RGB(-1, 300, 7).toValues(), "-1, 300, 7");
}

}  // namespace
