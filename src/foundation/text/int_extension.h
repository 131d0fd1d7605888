#pragma once

#include <QString>

#include <optional>

namespace IntExtension {

// A size with a unit: a number without sign, then a unit whose first letter is one of
// "BKMGTPEZY" (powers 0 to 8); base 1024 when the unit holds an "i" ("KiB"), else 1000.
// "1.5 KB" gives 1500, "1 GiB" 1073741824. A bare number, a sign, or an unknown unit letter
// give none. Results beyond the 64-bit range are clamped to its maximum.
std::optional<qint64> tryParseBytes(const QString &text);

}  // namespace IntExtension
