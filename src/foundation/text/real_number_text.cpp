/*
 * Writes doubles as text with the fewest digits that read back to the same value, in plain decimal
 * for moderate magnitudes and as d.ddde±x otherwise. Reads decimal text back under a strict
 * grammar. truncateToInt64 saturates instead of overflowing.
 */
#include "real_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

QString doubleToString(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char text[kDoubleTextCapacity];
    // The buffer has no terminator, so the returned length bounds the copy.
    return QString::fromLatin1(text, writeDoubleText(value, text));
}

int writeDoubleText(double value, char (&text)[kDoubleTextCapacity])
{
    const auto literal = [&](const char *word) {
        const auto length = int(std::strlen(word));
        std::memcpy(text, word, size_t(length));
        return length;
    };
    if (std::isnan(value))
        return literal("NaN");
    if (std::isinf(value))
        return literal(value > 0 ? "Infinity" : "-Infinity");
    if (value == 0)
        return literal(std::signbit(value) ? "-0.0" : "0.0");

    // Built in stack buffers: spreadsheets turn millions of numbers into text through here.
    // Shortest round-trip digits and their decimal exponent: d.ddde±x.
    char scientific[40];
    // to_chars without a precision gives the shortest round-trip digits, at most 17, so 24 digit
    // slots are enough.
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value), std::chars_format::scientific);
    const char *end = written.ptr;
    const char *e = std::find(static_cast<const char *>(scientific), end, 'e');
    char digits[24];
    int k = 0;
    for (const char *p = scientific; p < e; ++p) {
        if (*p != '.')
            digits[k++] = *p;
    }
    int exponent = 0;
    // from_chars rejects a leading "+", so it is stepped over; a "-" is read as the sign.
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    const int n = exponent + 1;  // value = 0.digits x 10^n

    int length = 0;
    if (value < 0)
        text[length++] = '-';
    const auto put = [&](const char *from, int count) {
        std::memcpy(text + length, from, size_t(count));
        length += count;
    };
    // Integral with at most 21 digits: zeros pad out to n. For example, 1500 is "1.5e+03", digits
    // 15, n 4, giving "1500.0".
    if (k <= n && n <= 21) {
        put(digits, k);
        std::memset(text + length, '0', size_t(n - k));
        length += n - k;
        put(".0", 2);
    } else if (0 < n && n <= 21) {
        put(digits, n);
        text[length++] = '.';
        put(digits + n, k - n);
    } else if (-6 < n && n <= 0) {
        put("0.", 2);
        std::memset(text + length, '0', size_t(-n));
        length += -n;
        put(digits, k);
    } else {
        text[length++] = digits[0];
        if (k > 1) {
            text[length++] = '.';
            put(digits + 1, k - 1);
        }
        put(n - 1 >= 0 ? "e+" : "e-", 2);
        // sizeof text is the whole array because text is an array reference.
        const auto tail = std::to_chars(text + length, text + sizeof text, std::abs(n - 1));
        length = int(tail.ptr - text);
    }
    return length;
}

std::optional<double> parseRealNumber(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    if (text.size() != bytes.size())
        return std::nullopt;
    // The sign is handled here because from_chars accepts no "+". The magnitude is parsed from
    // number and negated at the end.
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char *number = p;
    // These counts only serve the out-of-range decision below. Leading zeros and zeros right after
    // the point do not count toward the order.
    int intDigits = 0, leadingZeros = 0, fractionDigits = 0, zerosAfterPoint = 0;
    bool nonZeroSeen = false;
    while (p < end && *p >= '0' && *p <= '9') {
        if (*p != '0' || nonZeroSeen) {
            nonZeroSeen = true;
            ++intDigits;
        } else {
            ++leadingZeros;
        }
        ++p;
    }
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p >= '0' && *p <= '9') {
            if (*p != '0')
                nonZeroSeen = true;
            else if (!nonZeroSeen)
                ++zerosAfterPoint;
            ++fractionDigits;
            ++p;
        }
    }
    // At least one digit is needed before or after the point: "." fails, while ".5" and "5." pass.
    if (intDigits + leadingZeros + fractionDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // An "e" needs something after it, so "1e" and "1e+" fail.
        if (p == end)
            return std::nullopt;
        while (p < end && *p >= '0' && *p <= '9') {
            if (exponent < 1'000'000'000)  // saturate: far beyond any double anyway
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (p != end)
        return std::nullopt;

    double value = 0;
    const auto parsed = std::from_chars(number, end, value, std::chars_format::general);
    if (parsed.ptr != end)
        return std::nullopt;
    if (parsed.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then; decide by the decimal order of magnitude.
        const long long order = intDigits > 0 ? intDigits + exponent : exponent - zerosAfterPoint;
        value = nonZeroSeen && order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (parsed.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

qint64 truncateToInt64(double value)
{
    // NaN maps to 0. Other values truncate toward zero, so -2.7 gives -2, and 1e19 clamps to the
    // maximum.
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; every double below it converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}
