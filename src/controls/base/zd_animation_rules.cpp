/*
 * Pure functions that turn animation progress into opacity, scale, offset and colour values. The
 * menu functions share one unit per entry count, so the entries fade in one after another.
 */
#include "zd_animation_rules.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace ZDAnimationRules {

double interval(double t, double begin, double end)
{
    // A zero or reversed interval becomes a step at begin: 0 before it, 1 from it on.
    if (end <= begin)
        return t < begin ? 0.0 : 1.0;
    return std::clamp((t - begin) / (end - begin), 0.0, 1.0);
}

double ease(double t)
{
    // Built once, on the first call; the segment ends at (1, 1), so the curve spans the whole
    // progress range.
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

EntryFrame entryFrame(double t)
{
    const double e = ease(t);
    return {e, e, kEntryOffset * (1 - e)};
}

// With 2 entries the unit is 1 / 3.5; negative counts act as 0, so the divisor is at least 1.5.
double menuUnit(int entries) { return 1.0 / (std::max(0, entries) + 1.5); }

double menuEntryOpacity(int index, int entries, double value)
{
    const double unit = menuUnit(entries);
    // Example with entries = 2 and unit ≈ 0.286: entry 0 fades from 0.286 to 0.714, and entry 1
    // from 0.571 to 1.0.
    const double start = (index + 1) * unit;
    return interval(value, start, std::clamp(start + 1.5 * unit, 0.0, 1.0));
}

double menuSurfaceOpacity(double value) { return interval(value, 0, 1.0 / 3); }

double menuWidthFactor(int entries, double value) { return interval(value, 0, menuUnit(entries)); }

double menuHeightFactor(int entries, double value) { return interval(value, 0, entries * menuUnit(entries)); }

double menuRouteValue(double controllerValue, bool closing)
{
    return closing ? interval(controllerValue, 0, 2.0 / 3) : std::clamp(controllerValue, 0.0, 1.0);
}

QColor lerp(const QColor &a, const QColor &b, double t)
{
    const auto mix = [t](double x, double y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

QColor blinkColor(const QColor &begin, const QColor &end, std::chrono::milliseconds elapsed)
{
    const long long half = kBlinkHalfCycle.count();
    // The double modulo keeps the phase in [0, 2 × half) even for negative times; for example, 750
    // ms gives phase 750 and t = (1000 − 750) / 500 = 0.5 on the way back.
    const long long phase = ((elapsed.count() % (2 * half)) + 2 * half) % (2 * half);
    const double t = phase <= half ? double(phase) / half : double(2 * half - phase) / half;
    return lerp(begin, end, t);
}

}  // namespace ZDAnimationRules
