#pragma once

#include <QString>

// An immutable colour by hue (degrees), saturation and lightness (0 to 1) and alpha.
// Two values are equal when hue, saturation and lightness agree to six decimals and alpha is equal.
class HSL {
public:
    HSL(double hue, double saturation, double lightness, int alpha)
        : m_hue(hue), m_saturation(saturation), m_lightness(lightness), m_alpha(alpha) {}

    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double lightness() const { return m_lightness; }
    int alpha() const { return m_alpha; }

    // Total order of the doubles (-0.0 before 0.0, NaN last and equal to itself), then alpha.
    int compareTo(const HSL &other) const;
    QString toValues() const;  // shortest round-trip decimals: "0.0, 1.0, 0.5"
    QString toString() const;  // "HSL(0.0, 1.0, 0.5)"

    friend bool operator==(const HSL &a, const HSL &b);
    friend size_t qHash(const HSL &c, size_t seed);

private:
    double m_hue;
    double m_saturation;
    double m_lightness;
    int m_alpha;
};

size_t qHash(const HSL &c, size_t seed = 0);
