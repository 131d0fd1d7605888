#pragma once

#include "border_side.h"

#include <optional>

// A rectangle with the same corner radius on all four corners (0: square corners) and an
// optional border line of its own.
struct RoundedRectangleBorder {
    double radius = 0;
    std::optional<BorderSide> side;

    bool operator==(const RoundedRectangleBorder &) const = default;
};
