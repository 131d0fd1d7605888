/*
 * Checks the StringExtension helpers, together with IntExtension::tryParseBytes and
 * ListExtension::duplicates. toInt is expected to try an integer in decimal or hex, then a real
 * that is truncated and clamped to qint64, then a byte size with a decimal or binary unit, and to
 * return the caller's default if none of these fit. The other tests cover slicing with negative or
 * out-of-range indexes, cutting around a separator, Unicode white space, ordering that ignores
 * case, file-name cleaning and checks for JSON or hex colour text.
 */
#include "foundation/text/int_extension.h"
#include "foundation/text/list_extension.h"
#include "foundation/text/string_extension.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StringExtension;

TEST(StringExtension, ToIntReadsIntegersRealsAndSizesElseTheDefault)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // Decimal text too large for qint64 goes on as a real and clamps, but hex that overflows,
    // 0x8000000000000000, gives the default; sizes beyond qint64, like 1 ZB, clamp to max, and any
    // text left after a number, as in "12 items", gives the default.
    const struct {
        const char *text;
        qint64 defaultValue;
        qint64 expected;
    } cases[] = {
        {"12", 0, 12},
        {" \t12\n", 0, 12},
        {"+7", 0, 7},
        {"-3", 0, -3},
        {"0x1F", 0, 31},
        {"-0x10", 0, -16},
        {"12.9", 0, 12},
        {"-12.9", 0, -12},
        {"1e3", 0, 1000},
        {".5", 0, 0},
        {"9223372036854775807", 0, max},
        {"-9223372036854775808", 0, min},
        {"9223372036854775808", 0, max},      // beyond the integers: read as real, clamped
        {"-99999999999999999999", 0, min},
        {"1e30", 0, max},
        {"-1e30", 0, min},
        {"1e400", 0, 1000000000000000000},    // infinite as real; then "1" with the unit "e400" (exa)
        {"2 KB", 0, 2000},
        {"1.5 KB", 0, 1500},
        {"2 KiB", 0, 2048},
        {"3MB", 0, 3000000},
        {"1 GiB", 0, 1073741824},
        {"7 B", 0, 7},
        {"1 ZB", 0, max},
        {"2 YiB", 0, max},
        {"NaN", 4, 4},
        {"Infinity", 4, 4},
        {"0x", 4, 4},
        {"0x8000000000000000", 4, 4},
        {"abc", 0, 0},
        {"abc", 5, 5},
        {"", 5, 5},
        {"12 items", 5, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toInt(QString::fromUtf8(c.text), c.defaultValue), c.expected) << c.text;
}

TEST(StringExtension, TryParseBytesNeedsAnUnsignedNumberAndAUnit)
{
    // Units ignore case and surrounding blanks; KB counts in powers of 1000 and KiB in powers of
    // 1024, so 1.5 KiB is 1536.
    EXPECT_EQ(IntExtension::tryParseBytes("  1.5 kb "), 1500);
    EXPECT_EQ(IntExtension::tryParseBytes("1.5 KiB"), 1536);
    EXPECT_EQ(IntExtension::tryParseBytes("10 TB"), 10000000000000);
    EXPECT_EQ(IntExtension::tryParseBytes("1 EiB"), qint64(1) << 60);
    EXPECT_EQ(IntExtension::tryParseBytes("5. MB"), 5000000);
    // A bare number, a sign, a number without digits, a missing number or an unknown unit each
    // give empty.
    EXPECT_FALSE(IntExtension::tryParseBytes("12"));
    EXPECT_FALSE(IntExtension::tryParseBytes("-1 KB"));
    EXPECT_FALSE(IntExtension::tryParseBytes(". KB"));
    EXPECT_FALSE(IntExtension::tryParseBytes("KB"));
    EXPECT_FALSE(IntExtension::tryParseBytes("3 Xb"));
}

TEST(StringExtension, SliceAndRange)
{
    // In stringSlice, negative indexes count from the end and indexes out of range are clamped,
    // and a start past the end gives empty; getRange clamps only the end and throws out_of_range
    // for a start beyond the length, a negative start or an end before the start, while a start
    // equal to the length gives empty.
    EXPECT_EQ(stringSlice("abcdef", 0, -1), "abcde");
    EXPECT_EQ(stringSlice("abcdef", -2), "ef");
    EXPECT_EQ(stringSlice("abcdef", -20, 2), "ab");
    EXPECT_EQ(stringSlice("abcdef", 4, 2), "");
    EXPECT_EQ(stringSlice("abcdef", 10), "");
    EXPECT_EQ(slice("abcdef", 1, 100), "bcdef");
    EXPECT_EQ(getRange("abcdef", 2, 100), "cdef");
    EXPECT_EQ(getRange("abcdef", 6), "");
    EXPECT_THROW(getRange("abcdef", 7), std::out_of_range);
    EXPECT_THROW(getRange("abcdef", -1), std::out_of_range);
    EXPECT_THROW(getRange("abcdef", 3, 2), std::out_of_range);
}

TEST(StringExtension, CuttingAroundAPattern)
{
    EXPECT_EQ(afterFirst("a/b/c", "/"), "b/c");
    EXPECT_EQ(afterLast("a/b/c", "/"), "c");
    EXPECT_EQ(beforeFirst("a/b/c", "/"), "a");
    EXPECT_EQ(beforeLast("a/b/c", "/"), "a/b");
    // If the pattern is absent, each cut returns the whole text.
    for (auto f : {afterFirst, afterLast, beforeFirst, beforeLast})
        EXPECT_EQ(f("abc", "/"), "abc");
    EXPECT_EQ(surround("x", "/"), "/x/");
    // Only one trailing occurrence is removed.
    EXPECT_EQ(removeTrailing("1.2.", "."), "1.2");
    EXPECT_EQ(removeTrailing("1.2..", "."), "1.2.");
    EXPECT_EQ(removeTrailing("", "."), "");
}

TEST(StringExtension, WhiteSpaceAndBlanks)
{
    // trimAll trims both ends and collapses inner runs to one blank, treating no-break space, em
    // space, ideographic space, the byte order mark and NEL as white space.
    EXPECT_EQ(trimAll("  a   b  "), "a b");
    EXPECT_EQ(trimAll(QString::fromUtf8("\u00A0\u2003\uFEFFx\u3000\u0085")), "x");
    EXPECT_EQ(trimAll(QString::fromUtf8("\u200Bx")), QString::fromUtf8("\u200Bx"));  // zero width space is not white space
    // trimMid collapses runs of spaces only, so tabs stay.
    EXPECT_EQ(trimMid("a    b\t\tc"), "a b\t\tc");
    EXPECT_TRUE(isBlank("   "));
    EXPECT_TRUE(isBlank(QString::fromUtf8(" \u2028\t")));
    EXPECT_TRUE(isNotBlank(" a "));
}

TEST(StringExtension, ComparisonIgnoringCase)
{
    EXPECT_TRUE(equalsIgnoreCase(QString::fromUtf8("ÉCOLE"), QString::fromUtf8("école")));
    EXPECT_FALSE(equalsIgnoreCase("a", "b"));
    // Comparison goes character by character with blank before digit before letter and a shorter
    // prefix first; at the first difference here the blank after "1" ranks before "0".
    EXPECT_EQ(compareToIgnoreCase("Warm Gray 1 C", "warm gray 10 c"), -1);
    EXPECT_EQ(compareToIgnoreCase("0100 C", "Black"), -1);   // digit before letter
    EXPECT_EQ(compareToIgnoreCase("P 1", "P10"), -1);        // blank before digit
    EXPECT_EQ(compareToIgnoreCase("abc", "ABC"), 0);
    EXPECT_EQ(compareToIgnoreCase("b", "A"), 1);
    EXPECT_EQ(compareToIgnoreCase("ab", "a"), 1);
    EXPECT_TRUE(equals("x", "x"));
    EXPECT_TRUE(notEquals("x", "X"));
}

TEST(StringExtension, IntegerPatternAndSoftHyphen)
{
    // isInteger allows one sign but no blanks, newline, decimal point or non-ASCII digits.
    EXPECT_TRUE(isInteger("-12"));
    EXPECT_TRUE(isInteger("+0"));
    EXPECT_FALSE(isInteger(" 12"));
    EXPECT_FALSE(isInteger("12\n"));
    EXPECT_FALSE(isInteger("1.0"));
    EXPECT_FALSE(isInteger("-"));
    EXPECT_FALSE(isInteger(QString::fromUtf8("١٢")));  // Arabic-Indic digits
    EXPECT_EQ(resolveSoftHyphen("--"), "--");
    // A double hyphen between letters becomes a soft hyphen, while on its own it stays as it is.
    EXPECT_EQ(resolveSoftHyphen("a--b"), QString::fromUtf8("a\u00ADb"));
}

TEST(StringExtension, SafeFileNames)
{
    // Colons, blanks, punctuation, slashes and quotes each become an underscore, accents are
    // dropped, Ø becomes O, Unicode dashes become "-", and white space at either end is trimmed
    // rather than replaced.
    EXPECT_EQ(toSafeFilename("2024-01-02 13:14:15"), "2024-01-02_13_14_15");
    EXPECT_EQ(toSafeFilename(QString::fromUtf8("Crème brûlée, Ørsted; a/b\\c 'x' \"y\"")),
              "Creme_brulee__Orsted__a_b_c__x___y_");
    EXPECT_EQ(toSafeFilename(QString::fromUtf8("a\u2010b\u2013c\u2015d")), "a-b-c-d");
    EXPECT_EQ(toSafeFilename("\tname\n"), "name");
}

TEST(StringExtension, JsonAndColourLookalikes)
{
    EXPECT_FALSE(looksLikeJson("{a}"));
    EXPECT_TRUE(looksLikeJson("[1,2]"));
    EXPECT_TRUE(looksLikeJson(R"({"a": {"b": [true, null]}})"));
    EXPECT_FALSE(looksLikeJson("12"));  // parsable, but neither object nor list
    EXPECT_FALSE(looksLikeJsonArray("["));
    EXPECT_TRUE(isJsonParsable(" 12 "));
    EXPECT_FALSE(isJsonParsable(""));
    // A hex colour needs "#" followed by three or six hex digits in either case.
    EXPECT_TRUE(looksLikeHexColor("#fff"));
    EXPECT_TRUE(looksLikeHexColor("#A0B1C2"));
    EXPECT_FALSE(looksLikeHexColor("#abcd"));
    EXPECT_FALSE(looksLikeHexColor("fff"));
    EXPECT_FALSE(looksLikeHexColor("#ggg"));
}

TEST(ListExtension, DuplicatesInTheOrderOfTheirSecondOccurrence)
{
    // Each repeated value appears once, in the order in which it first repeats: in 3,1,2,2,1 the 2
    // repeats before the 1.
    EXPECT_EQ(ListExtension::duplicates(QList<int>{1, 2, 1, 3, 2, 1}), (QList<int>{1, 2}));
    EXPECT_EQ(ListExtension::duplicates(QList<int>{3, 1, 2, 2, 1}), (QList<int>{2, 1}));
    EXPECT_TRUE(ListExtension::duplicates(QStringList{"a", "b"}).isEmpty());
}
