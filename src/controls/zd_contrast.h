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
};
