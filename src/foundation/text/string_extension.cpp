/*
 * Implements the text helpers that the header declares. They cover cuts by index or by pattern,
 * comparison with case ignored, trimming by a fixed white-space set, integer checks and lenient
 * conversion, rewriting for soft hyphens and filenames, and shape checks for JSON and hex colours.
 * trim, trimMid and trimAll build on one another, and isBlank builds on trimAll, so a change to
 * isTrimSpace changes all of them. toInt tries three parsers in a fixed order: the local
 * parseInteger, then parseRealNumber, then IntExtension::tryParseBytes.
 */
#include "string_extension.h"

#include "int_extension.h"
#include "remove_diacritics.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace StringExtension {

// Unlike stringSlice, a negative start throws rather than counting from the end. For example
// "hello" with start 1 and end 10 cuts stop to 5 and gives "ello"; start equal to the length gives
// an empty text.
QString getRange(const QString &text, qsizetype start, std::optional<qsizetype> end)
{
    const qsizetype n = text.size();
    if (start < 0 || start > n)
        throw std::out_of_range("getRange: start " + std::to_string(start) + " outside 0.." + std::to_string(n));
    const qsizetype stop = std::min(end.value_or(n), n);
    if (stop < start)
        throw std::out_of_range("getRange: end " + std::to_string(stop) + " before start " + std::to_string(start));
    return text.mid(start, stop - start);
}

QString slice(const QString &text, qsizetype start, std::optional<qsizetype> end)
{
    return stringSlice(text, start, end);
}

QString afterFirst(const QString &text, const QString &pattern)
{
    const qsizetype i = text.indexOf(pattern);
    return i < 0 ? text : text.mid(i + pattern.size());
}

QString afterLast(const QString &text, const QString &pattern)
{
    const qsizetype i = text.lastIndexOf(pattern);
    return i < 0 ? text : text.mid(i + pattern.size());
}

QString beforeFirst(const QString &text, const QString &pattern)
{
    const qsizetype i = text.indexOf(pattern);
    return i < 0 ? text : text.left(i);
}

QString beforeLast(const QString &text, const QString &pattern)
{
    const qsizetype i = text.lastIndexOf(pattern);
    return i < 0 ? text : text.left(i);
}

QString surround(const QString &text, const QString &wrapper) { return wrapper + text + wrapper; }

QString removeTrailing(const QString &text, const QString &suffix)
{
    // An empty suffix leaves the text unchanged, and only one occurrence goes: "a//" with "/"
    // gives "a/".
    return !suffix.isEmpty() && text.endsWith(suffix) ? text.chopped(suffix.size()) : text;
}

bool equals(const QString &text, const QString &other) { return text == other; }

bool notEquals(const QString &text, const QString &other) { return !equals(text, other); }

bool equalsIgnoreCase(const QString &text, const QString &other) { return text.toLower() == other.toLower(); }

int compareToIgnoreCase(const QString &text, const QString &other)
{
    const QString a = text.toLower();
    const QString b = other.toLower();
    // Code units are compared only up to the shorter length. "Abc" against "abd" gives -1 at 'c' <
    // 'd'; "ab" against "abc" matches that far and then gives -1 by length.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool isTrimSpace(char16_t c)
{
    // A character counts as trim space only when it is listed here. Anything else stays, for
    // example U+200B, which lies just past the 0x2000..0x200A range.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000 || c == 0xFEFF;
}

QString trim(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimSpace(text.at(begin).unicode()))
        ++begin;
    // The second loop stops at begin, so an all-space text gives an empty result without the two
    // ends crossing.
    while (end > begin && isTrimSpace(text.at(end - 1).unicode()))
        --end;
    return text.mid(begin, end - begin);
}

QString trimMid(const QString &text)
{
    // When there is no double blank, the text is returned as it is. Only the ASCII space
    // collapses, so tabs and the other trim spaces stay; "a   b" gives "a b".
    if (!text.contains(QLatin1String("  ")))
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') && result.endsWith(QLatin1Char(' ')))
            continue;
        result += c;
    }
    return result;
}

// Trimming first removes the runs at both ends before the inner runs collapse.
QString trimAll(const QString &text) { return trimMid(trim(text)); }

bool isBlank(const QString &text) { return trimAll(text).isEmpty(); }

bool isNotBlank(const QString &text) { return !isBlank(text); }

bool isInteger(const QString &text)
{
    qsizetype i = 0;
    // A lone sign fails. No range is checked, so a 20-digit text passes here although parseInteger
    // would reject it.
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

namespace {

// Optional sign, then decimal digits or "0x" and hexadecimal digits; none outside the 64-bit range.
std::optional<qint64> parseInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    // The "0x" prefix is taken only when both characters are present. "0x" alone then reaches the
    // end and fails; "-0x10" gives -16.
    if (i + 1 < text.size() && text.at(i) == QLatin1Char('0') && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;
    // The magnitude may reach 2^63 for the most negative value.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        // This is the overflow test magnitude * base + digit <= limit, rearranged with floor
        // division so that it cannot wrap.
        if (magnitude > (limit - quint64(digit)) / quint64(base))
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(digit);
    }
    if (negative)
        return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return qint64(magnitude);
}

}  // namespace

qint64 toInt(const QString &text, qint64 defaultValue)
{
    // The first two parsers get the trimmed text; tryParseBytes gets the original. For example
    // "12.9" fails parseInteger at '.' and becomes 12 via parseRealNumber, and "-3.7" becomes -3.
    const QString trimmed = trim(text);
    if (auto value = parseInteger(trimmed))
        return *value;
    // An infinity such as the one from "1e400" is skipped here and goes on to tryParseBytes.
    if (auto value = parseRealNumber(trimmed); value && std::isfinite(*value))
        return truncateToInt64(*value);
    if (auto value = IntExtension::tryParseBytes(text))
        return *value;
    return defaultValue;
}

QString resolveSoftHyphen(const QString &text)
{
    // The exact text "--" is kept, which is the form nullForEmpty and formatTimestamp use for a
    // missing value. Replacement runs left to right without overlap, so "---" becomes a soft
    // hyphen followed by "-".
    if (text == QLatin1String("--"))
        return text;
    QString result = text;
    return result.replace(QLatin1String("--"), QString(QChar(0x00AD)));
}

QString toSafeFilename(const QString &text)
{
    QString result = removeDiacritics(text);
    for (char16_t dash = 0x2010; dash <= 0x2015; ++dash)
        result.replace(QChar(dash), QLatin1Char('-'));
    // Blanks become '_' before trimAll runs, so trimAll then acts only on the other trim spaces,
    // such as tabs.
    for (const char c : {',', ' ', ';', '/', '\\', ':', '\'', '"'})
        result.replace(QLatin1Char(c), QLatin1Char('_'));
    return trimAll(result);
}

}  // namespace StringExtension

// For example "hello" with start -3 gives "llo", and start 1 with end -1 gives "ell". A start
// below -length clamps to 0, but an end below -length stays negative and gives an empty text. A
// start past the end also gives an empty text rather than throwing.
QString stringSlice(const QString &text, qsizetype start, std::optional<qsizetype> end)
{
    const qsizetype n = text.size();
    if (start < 0)
        start = std::max<qsizetype>(start + n, 0);
    qsizetype stop = end.value_or(n);
    if (stop < 0)
        stop += n;
    stop = std::min(stop, n);
    return start < stop ? text.mid(start, stop - start) : QString();
}

bool looksLikeJsonObject(const QString &text)
{
    // This checks shape only: leading white space fails, and the content is not checked.
    return text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'));
}

bool looksLikeJsonArray(const QString &text)
{
    return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
}

bool isJsonParsable(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // accept reports failure as false instead of throwing, and reads the UTF-8 bytes.
    return nlohmann::json::accept(bytes.constData(), bytes.constData() + bytes.size());
}

bool looksLikeJson(const QString &text)
{
    // The cheap shape test comes first, so the decoder runs only on bracketed texts. Scalars such
    // as "1" or "\"x\"" are rejected even though they are valid JSON.
    return (looksLikeJsonObject(text) || looksLikeJsonArray(text)) && isJsonParsable(text);
}

bool looksLikeHexColor(const QString &text)
{
    // Only "#abc" or "#aabbcc" pass; an eight-digit form with alpha fails on length.
    if ((text.size() != 4 && text.size() != 7) || !text.startsWith(QLatin1Char('#')))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}
