#pragma once

#include "zd_box_decoration.h"

#include <QColor>

// Named settings of ZDBorderDecoration::all: border width 1, all corners square, no shadow.
struct ZDBorderDecorationAllOptions {
    double borderWidth = 1;
    bool topLeft = false;
    bool topRight = false;
    bool bottomLeft = false;
    bool bottomRight = false;
    bool shadow = false;
};

// Named settings of ZDBorderDecoration::allRound.
struct ZDBorderDecorationRoundOptions {
    QColor backgroundColor = QColor(0, 0, 0, 0);  // fully transparent
    double borderRadius = 10;
    double borderWidth = 1;
};

// The box decorations of the dialogs, the log area and the progress box.
class ZDBorderDecoration {
public:
    // The kit's shadow: material grey 0xFF9E9E9E at 80 % opacity, blur 13, spread 5.
    static constexpr unsigned kShadowGrey = 0xFF9E9E9E;
    static constexpr double kShadowOpacity = 0.8;
    static constexpr double kShadowBlur = 13;
    static constexpr double kShadowSpread = 5;
    static constexpr double kShadowDrop = 3;  // downwards, only when all four corners are rounded

    // Background, a border of the colour and width on all four sides, the flagged corners rounded
    // with the radius (no corner radii at all when the radius is 0), and the shadow when asked.
    static ZDBoxDecoration all(const QColor &background, const QColor &border, double radius,
                               const ZDBorderDecorationAllOptions &options = {});
    // all() with all four corners rounded.
    static ZDBoxDecoration allRound(const QColor &border, const ZDBorderDecorationRoundOptions &options = {});
    // A transparent border of width 0, all corners rounded when the radius is not 0, the shadow on.
    static ZDBoxDecoration shadowRound(const QColor &background, double borderRadius = 10);
    // A transparent border of width 0 and the two top (bottom) corners rounded with radius 10.
    static ZDBoxDecoration topRound(const QColor &background);
    static ZDBoxDecoration bottomRound(const QColor &background);
};
