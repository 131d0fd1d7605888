/*
 * Compares, prints and hashes HSL values. Equality and the hash both round each double to six
 * decimals, so equal values hash alike. compareTo uses the exact doubles, so two values that ==
 * calls equal can still compare as nonzero.
 */
#include "hsl.h"

#include "foundation/text/real_number_text.h"

#include <QHashFunctions>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

double sixDecimals(double x)
{
    // Example: 0.5000004 becomes 500000.4, rounds to 500000 and gives 0.5.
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
    // Only 0.0 and -0.0 reach here with different signs; -0.0 comes first.
    const bool aNeg = std::signbit(a), bNeg = std::signbit(b);
    return aNeg == bNeg ? 0 : (aNeg ? -1 : 1);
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
    // Alpha decides only when all three doubles tie.
    return m_alpha < other.m_alpha ? -1 : (m_alpha > other.m_alpha ? 1 : 0);
}

QString HSL::toValues() const
{
    return doubleToString(m_hue) + QStringLiteral(", ") + doubleToString(m_saturation)
        + QStringLiteral(", ") + doubleToString(m_lightness);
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
