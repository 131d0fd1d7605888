#pragma once

#include "border_side.h"

#include <QColor>

#include <optional>

// A rectangular box: its fill, one border line on all four sides and a corner radius.
struct BoxDecoration {
    std::optional<QColor> color;
    std::optional<BorderSide> border;
    double borderRadius = 0;

    // Fill and radius interpolated; one unset decoration fades the other (scaled by t or 1 - t);
    // the border is this or other's, whichever t is nearer.
    static std::optional<BoxDecoration> lerp(const std::optional<BoxDecoration> &a,
                                             const std::optional<BoxDecoration> &b, double t);

    bool operator==(const BoxDecoration &) const = default;
};
