#include "int_extension.h"

#include "real_number_text.h"
#include "string_extension.h"

#include <cmath>

namespace IntExtension {

std::optional<qint64> tryParseBytes(const QString &text)
{
    const QString trimmed = StringExtension::trim(text);
    // The leading number: digits, an optional point, digits; no sign, no exponent.
    qsizetype i = 0;
    while (i < trimmed.size() && trimmed.at(i).isDigit() && trimmed.at(i).unicode() < 128)
        ++i;
    if (i < trimmed.size() && trimmed.at(i) == QLatin1Char('.'))
        ++i;
    while (i < trimmed.size() && trimmed.at(i).isDigit() && trimmed.at(i).unicode() < 128)
        ++i;
    const auto number = parseRealNumber(trimmed.left(i));
    if (!number)
        return std::nullopt;

    const QString unit = StringExtension::trim(trimmed.mid(i));
    if (unit.isEmpty())
        return std::nullopt;  // a bare number is not a size
    const qsizetype power = QStringLiteral("BKMGTPEZY").indexOf(unit.at(0).toUpper());
    if (power < 0)
        return std::nullopt;  // not a size unit ("12 stuks")
    const double base = unit.toLower().contains(QLatin1Char('i')) ? 1024.0 : 1000.0;
    double factor = 1.0;
    for (qsizetype p = 0; p < power; ++p)
        factor *= base;
    // Z and Y (and large numbers) exceed the 64-bit range and are clamped to its maximum.
    return truncateToInt64(*number * factor);
}

}  // namespace IntExtension
