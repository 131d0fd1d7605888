#pragma once

#include <QColor>

#include <chrono>

// The timing of the kit's animations as functions of their progress, so that widgets only apply
// values. Progress t runs from 0 to 1 over the animation's length.
namespace ZDAnimationRules {

// A curve interval: 0 before begin, 1 after end, linear between.
double interval(double t, double begin, double end);

// The dialog's entry: 500 ms on the "ease" curve (cubic 0.25, 0.1, 0.25, 1.0); opacity and
// scale go from 0 to 1, the vertical offset from 150 pixels below to 0.
inline constexpr std::chrono::milliseconds kEntryDuration{500};
inline constexpr double kEntryOffset = 150;
struct EntryFrame {
    double opacity;
    double scale;
    double offsetY;
};
double ease(double t);
EntryFrame entryFrame(double t);

// The popup menu with n entries, at the route's animation value.
double menuUnit(int entries);                              // 1 / (n + 1.5)
double menuEntryOpacity(int index, int entries, double value);
double menuSurfaceOpacity(double value);                   // interval 0 to 1/3
double menuWidthFactor(int entries, double value);         // interval 0 to unit
double menuHeightFactor(int entries, double value);        // interval 0 to n x unit
// The route's animation value: linear forwards; while closing it follows the interval 0 to 2/3,
// so it stays 1 for the first third of the closing time.
double menuRouteValue(double controllerValue, bool closing);

// The blinking download link: 500 ms from the begin to the end colour, then back, and so on.
inline constexpr std::chrono::milliseconds kBlinkHalfCycle{500};
QColor blinkColor(const QColor &begin, const QColor &end, std::chrono::milliseconds elapsed);
QColor lerp(const QColor &a, const QColor &b, double t);

}  // namespace ZDAnimationRules
