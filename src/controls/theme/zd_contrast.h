#pragma once

#include <QColor>

// Contrast of colours as readers perceive it (the WCAG ratio of relative luminances, 1 to 21).
// Where a theme's colour would vanish on what it is drawn on, the kit draws another one.
class ZDContrast {
public:
    static double ratio(const QColor &a, const QColor &b);
    // The preferred colour when it reaches the least ratio on the background, else the fallback.
    static QColor readable(const QColor &preferred, const QColor &fallback, const QColor &background,
                           double leastRatio = 3.0);
    // The colour itself when it reaches the least ratio on the background; else the least mix of
    // it with white (when it is the lighter of the two) or black (when it is the darker) that does,
    // so that its hue stays recognisable (an amber warning on light grey becomes a dark amber).
    static QColor atLeast(const QColor &color, const QColor &background, double leastRatio = 3.0);
};
