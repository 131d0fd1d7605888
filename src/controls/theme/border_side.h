#pragma once

#include <QColor>

// One line of a box's border. `inside` draws the line within the shape's outline (the toolkit's
// inside stroke alignment); otherwise it is centred on the outline.
struct BorderSide {
    QColor color = QColor::fromRgba(0xFF000000);
    double width = 1.0;
    bool inside = true;

    bool operator==(const BorderSide &) const = default;
};
