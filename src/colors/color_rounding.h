#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// Nearest whole number, halves away from zero. Values beyond the 64-bit range saturate and NaN
// gives 0, so that no text or value can make a conversion undefined.
inline qint64 roundHalfAwayFromZero(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (x >= limit)
        return std::numeric_limits<qint64>::max();
    if (x <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::round(x));
}
