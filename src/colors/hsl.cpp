#include "hsl.h"

#include <QHashFunctions>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

double sixDecimals(double x)
{
    return std::round(x * 1000000) / 1000000 + 0.0;  // + 0.0 folds -0.0 into 0.0 for the hash
}

int compareDoubles(double a, double b)
{
    const bool aNan = std::isnan(a), bNan = std::isnan(b);
    if (aNan || bNan)
        return aNan == bNan ? 0 : (aNan ? 1 : -1);
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    const bool aNeg = std::signbit(a), bNeg = std::signbit(b);
    return aNeg == bNeg ? 0 : (aNeg ? -1 : 1);
}

// The shortest text that reads back as the same double: plain from 1e-6 to below 1e21, otherwise
// mantissa, "e", sign and exponent; whole numbers keep ".0".
QString formatDouble(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (v == 0)
        return std::signbit(v) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);  // d[.ddd]e±XX
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1);  // drop the point
    const int exponent = std::atoi(sci.c_str() + e + 1);

    std::string out = v < 0 ? "-" : "";
    const double a = std::fabs(v);
    if (a >= 1e-6 && a < 1e21) {
        if (exponent >= 0) {
            const size_t intLen = size_t(exponent) + 1;
            if (digits.size() <= intLen)
                out += digits + std::string(intLen - digits.size(), '0') + ".0";
            else
                out += digits.substr(0, intLen) + "." + digits.substr(intLen);
        } else {
            out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

}  // namespace

int HSL::compareTo(const HSL &other) const
{
    if (int c = compareDoubles(m_hue, other.m_hue))
        return c;
    if (int c = compareDoubles(m_saturation, other.m_saturation))
        return c;
    if (int c = compareDoubles(m_lightness, other.m_lightness))
        return c;
    return m_alpha < other.m_alpha ? -1 : (m_alpha > other.m_alpha ? 1 : 0);
}

QString HSL::toValues() const
{
    return formatDouble(m_hue) + QStringLiteral(", ") + formatDouble(m_saturation)
        + QStringLiteral(", ") + formatDouble(m_lightness);
}

QString HSL::toString() const
{
    return QStringLiteral("HSL(") + toValues() + QLatin1Char(')');
}

bool operator==(const HSL &a, const HSL &b)
{
    return sixDecimals(a.m_hue) == sixDecimals(b.m_hue)
        && sixDecimals(a.m_saturation) == sixDecimals(b.m_saturation)
        && sixDecimals(a.m_lightness) == sixDecimals(b.m_lightness) && a.m_alpha == b.m_alpha;
}

size_t qHash(const HSL &c, size_t seed)
{
    return qHashMulti(seed, sixDecimals(c.m_hue), sixDecimals(c.m_saturation),
                      sixDecimals(c.m_lightness), c.m_alpha);
}
