/*
 * Parses colour texts into RGB: table names through name2hex, hex codes through HEX2RGB, and comma
 * lists of integers or percentages. It also provides grey, contrast colour, ordering and printing.
 * Parsing never fails; any part that cannot be read becomes 0.
 */
#include "rgb.h"

#include "color_conversions.h"
#include "color_rounding.h"
#include "color_tables.h"
#include "foundation/text/string_extension.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// 255 * 0.01 in double precision, slightly above 2.55: 50% gives 128.
constexpr double kPercent = 255 * 0.01;

QStringView trimmed(QStringView s)
{
    // Strips, on a view and without copying, whatever StringExtension::isTrimSpace accepts at
    // either end.
    while (!s.isEmpty() && StringExtension::isTrimSpace(s.front().unicode()))
        s = s.sliced(1);
    while (!s.isEmpty() && StringExtension::isTrimSpace(s.back().unicode()))
        s.chop(1);
    return s;
}

// A decimal integer with an optional sign; nothing else, and nothing beyond 64 bits.
std::optional<qint64> parseInteger(QStringView text)
{
    QStringView s = trimmed(text);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s = s.sliced(1);
    }
    if (s.isEmpty())
        return std::nullopt;
    // A negative number may reach 2^63, so "-9223372036854775808" still parses.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 value = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        const unsigned digit = u - u'0';
        // Tests for overflow before multiplying. With the positive limit and value
        // 922337203685477580, digit 7 passes, because (limit-7)/10 equals value; digit 8 fails.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    // Negation is done in unsigned arithmetic, so 2^63 becomes the minimum qint64.
    return negative ? qint64(0 - value) : qint64(value);
}

// A finite decimal number ("12", "-1.5", ".5", "2e1"); anything else is 0.
double parseNumber(QStringView text)
{
    QStringView s = trimmed(text);
    // std::from_chars accepts no leading '+', so one is removed here; a second sign after it
    // ("+-1") still gives 0.
    if (!s.isEmpty() && s.front() == u'+') {
        s = s.sliced(1);
        if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-'))
            return 0;
    }
    if (s.isEmpty())
        return 0;
    std::string ascii;
    ascii.reserve(size_t(s.size()));
    for (QChar c : s) {
        // Any non-ASCII character, including digits of other scripts, makes the number 0.
        if (c.unicode() > 0x7F)
            return 0;
        ascii.push_back(char(c.unicode()));
    }
    double value = 0;
    const char *end = ascii.data() + ascii.size();
    const auto res = std::from_chars(ascii.data(), end, value, std::chars_format::general);
    // Trailing text, out-of-range values and the "inf" or "nan" that from_chars reads all give 0.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
        return 0;
    return value;
}

qint64 channel(QStringView part)
{
    const qsizetype percent = part.lastIndexOf(u'%');
    // Only the text before the last '%' counts: "100%" gives 255, and "50%x" gives 128.
    if (percent >= 0)
        return roundHalfAwayFromZero(parseNumber(part.first(percent)) * kPercent);
    // Without '%' the part must be a plain integer: "1.5" gives 0.
    return parseInteger(part).value_or(0);
}

}  // namespace

RGB RGB::fromString(const QString &input)
{
    // "transparent" is matched in any case; toLower runs only when the length already fits.
    if (input.size() == 11 && input.toLower() == QLatin1String("transparent"))
        return RGB(0, 0, 0, 0);
    // An empty text reads as black.
    const QString text = input.isEmpty() ? QStringLiteral("rgb(0,0,0)") : input;

    // Only the content of the first bracket counts; the word before it is never looked at.
    QStringView content(text);
    const qsizetype open = content.indexOf(u'(');
    if (open >= 0)
        content = content.sliced(open + 1);
    const qsizetype close = content.indexOf(u')');
    if (close >= 0)
        content = content.first(close);

    const qsizetype comma = content.indexOf(u',');
    // With no comma the whole content is one token. A leading '#' is dropped before the exact-name
    // lookup, and a token that no table holds goes to HEX2RGB as it stands.
    if (comma < 0) {
        QStringView part = content;
        if (part.startsWith(u'#'))
            part = part.sliced(1);
        const QString name = part.toString();
        const QString hex = name2hex(name);
        return HEX2RGB(hex.isEmpty() ? name : hex);
    }

    // Red, green and blue are the first three parts; a missing third is 0, more parts are ignored.
    const QStringView red = content.first(comma);
    QStringView rest = content.sliced(comma + 1);
    const qsizetype comma2 = rest.indexOf(u',');
    const QStringView green = comma2 < 0 ? rest : rest.first(comma2);
    qint64 blue = 0;
    // Blue is read only when a second comma exists: "1,2" gives blue 0.
    if (comma2 >= 0) {
        rest = rest.sliced(comma2 + 1);
        const qsizetype comma3 = rest.indexOf(u',');
        blue = channel(comma3 < 0 ? rest : rest.first(comma3));
    }
    // Alpha takes the constructor's default of 255, so a fourth part, even in "rgba(...)", never
    // becomes alpha.
    return RGB(channel(red), channel(green), blue);
}

RGB RGB::monochrome() const
{
    // Luma weights. Example: pure red gives 0.299 * 255 = 76.245, truncated to 76.
    const double grey = 0.299 * double(m_red) + 0.587 * double(m_green) + 0.114 * double(m_blue);
    const qint64 g = roundHalfAwayFromZero(std::trunc(grey));
    return RGB(g, g, g, m_alpha);
}

RGB RGB::mostContrastingBlackOrWhite() const
{
    // Pure red has grey 76, which is at most 160, so it gets white.
    return monochrome().red() <= 160 ? RGB(255, 255, 255, 255) : RGB(0, 0, 0, 255);
}

int RGB::compareTo(const RGB &other) const
{
    // Lexicographic: the first channel that differs decides.
    const qint64 mine[] = {m_red, m_green, m_blue, m_alpha};
    const qint64 theirs[] = {other.m_red, other.m_green, other.m_blue, other.m_alpha};
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

QString RGB::toValues() const
{
    return QStringLiteral("%1, %2, %3").arg(m_red).arg(m_green).arg(m_blue);
}

QString RGB::toString() const
{
    return QStringLiteral("RGB(") + toValues() + QLatin1Char(')');
}
