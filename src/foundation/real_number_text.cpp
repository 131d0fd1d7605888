/*
 * Converts doubles to and from a fixed text form and truncates them to qint64. doubleToString
 * takes the shortest round-trip digits from std::to_chars and picks plain or exponent notation by
 * the decimal exponent. parseRealNumber checks the grammar by hand, then converts with
 * std::from_chars and settles out-of-range results itself.
 */
#include "real_number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

QString doubleToString(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero keeps its sign, so negative zero prints "-0.0".
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits and their decimal exponent: d.ddde±x.
    char buffer[64];
    // The magnitude is formatted here; the minus sign is put back at the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1);  // the point after the first digit
    const int k = static_cast<int>(digits.size());
    // For 1500, "1.5e+03" gives digits "15", so k is 2 and n is 4.
    const int n = std::stoi(scientific.substr(e + 1)) + 1;  // value = 0.digits x 10^n

    std::string text;
    // Whole numbers up to 21 digits are padded with zeros, so 1500 becomes "1500.0".
    if (k <= n && n <= 21) {
        text = digits + std::string(n - k, '0') + ".0";
    } else if (0 < n && n <= 21) {
        text = digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        text = "0." + std::string(-n, '0') + digits;
    } else {
        // Otherwise the text is one digit, the rest after a point, and the exponent n - 1, so 1e21
        // (digits "1", n 22) becomes "1e+21".
        text = digits.substr(0, 1);
        if (k > 1)
            text += "." + digits.substr(1);
        text += n - 1 >= 0 ? "e+" : "e-";
        text += std::to_string(std::abs(n - 1));
    }
    if (value < 0)
        text.insert(0, 1, '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<double> parseRealNumber(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    if (text.size() != bytes.size())
        return std::nullopt;
    bool negative = false;
    // The sign is taken here because from_chars does not accept a leading plus.
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char *number = p;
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
    // At least one digit is required, so "", "." and "-" are rejected.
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
        // An exponent marker or sign with nothing after it, as in "1e" or "1e+", is rejected.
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
        // For "123e400", order 403 gives infinity; for "0.001e-400", two zeros after the point
        // give order -402 and so 0.
        value = nonZeroSeen && order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (parsed.ec != std::errc()) {
        return std::nullopt;
    }
    // Negating here keeps the sign of zero, so "-0" gives -0.0.
    return negative ? -value : value;
}

qint64 truncateToInt64(double value)
{
    // Not a number gives 0; values beyond the range saturate at the qint64 limits.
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
