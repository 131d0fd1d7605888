#pragma once

#include <QColor>

#include <optional>

// The toolkit's interpolations of the values that theme extensions carry.
namespace Lerp {

// a + (b - a) * t.
double number(double a, double b, double t);
// Two unset numbers stay unset; one unset number counts as 0.
std::optional<double> number(const std::optional<double> &a, const std::optional<double> &b, double t);

// Channel by channel (each a + (b - a) * t, cut to a whole number in 0..255). With one colour
// unset the other's alpha is scaled: by t when a is unset, by 1 - t when b is; two unset stay unset.
std::optional<QColor> color(const std::optional<QColor> &a, const std::optional<QColor> &b, double t);

// The colour with its alpha multiplied by factor (rounded, kept in 0..255).
QColor scaleAlpha(const QColor &color, double factor);

}  // namespace Lerp
