#pragma once

#include <QString>

#include <optional>

// The text form of a real number: the shortest text that reads back as the same double, in plain
// notation from 1e-6 up to below 1e21 and in exponent form ("1e+21", "1.5e-7") outside, with ".0"
// added when there is neither point nor exponent; "-0.0"; "NaN", "Infinity", "-Infinity".
QString doubleToString(double value);
// The same text as Latin-1 bytes written to `text`, for callers that keep it elsewhere: its length.
constexpr int kDoubleTextCapacity = 64;
int writeDoubleText(double value, char (&text)[kDoubleTextCapacity]);

// A whole text in real-number syntax: optional sign, digits with an optional point (at least one
// digit), optional exponent. Too large a value gives an infinity, too small a one zero, as the
// nearest double would. None for any other text (also "NaN" and "Infinity").
std::optional<double> parseRealNumber(const QString &text);

// Truncated toward zero and clamped to the 64-bit integer range; NaN gives 0. Converting a double
// outside that range directly would be undefined behaviour.
qint64 truncateToInt64(double value);
