#include "spreadsheet/cell_value.h"

#include "foundation/real_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

QString formatInteger(std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, qsizetype(result.ptr - buffer));
}

// doubleToString's text (shortest round-trip digits, plain between 1e-6 and 1e21, exponent form
// outside) built in one stack buffer: a sheet may hold millions of real numbers.
QString formatReal(double value)
{
    if (!std::isfinite(value) || value == 0)
        return doubleToString(value);
    char scientific[40];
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
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    const int n = exponent + 1;  // value = 0.digits x 10^n

    char text[64];
    int length = 0;
    if (value < 0)
        text[length++] = '-';
    const auto put = [&](const char *from, int count) {
        std::memcpy(text + length, from, size_t(count));
        length += count;
    };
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
        const auto tail = std::to_chars(text + length, text + sizeof text, std::abs(n - 1));
        length = int(tail.ptr - text);
    }
    return QString::fromLatin1(text, length);
}

}  // namespace

QString CellValue::toText() const
{
    switch (m_value.index()) {
    case 0:
        return QString();
    case 1:
        return std::get<QString>(m_value);
    case 2:
        return formatInteger(std::get<std::int64_t>(m_value));
    case 3:
        return formatReal(std::get<double>(m_value));
    default:
        return std::get<bool>(m_value) ? QStringLiteral("true") : QStringLiteral("false");
    }
}

QString CellValue::takeText()
{
    if (auto *text = std::get_if<QString>(&m_value))
        return std::move(*text);
    return toText();
}
