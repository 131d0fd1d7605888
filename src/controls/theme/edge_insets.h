#pragma once

#include <optional>

// Space on the four sides of a box, in logical pixels.
struct EdgeInsets {
    double left = 0, top = 0, right = 0, bottom = 0;

    static EdgeInsets all(double v) { return {v, v, v, v}; }
    static EdgeInsets symmetric(double horizontal, double vertical)
    {
        return {horizontal, vertical, horizontal, vertical};
    }

    EdgeInsets scaled(double factor) const { return {left * factor, top * factor, right * factor, bottom * factor}; }

    // Side by side; one unset side scales the other (by t or 1 - t), two unset stay unset.
    static std::optional<EdgeInsets> lerp(const std::optional<EdgeInsets> &a, const std::optional<EdgeInsets> &b,
                                          double t);

    bool operator==(const EdgeInsets &) const = default;
};
