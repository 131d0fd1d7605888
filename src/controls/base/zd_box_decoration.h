#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;
class QPainterPath;

// The radius of each corner, in logical pixels.
struct ZDCornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;

    friend bool operator==(const ZDCornerRadii &, const ZDCornerRadii &) = default;
};

// A drop shadow: the box's shape grown by the spread, moved by the offset and blurred.
struct ZDBoxShadow {
    QColor color;
    double blurRadius = 0;
    double spreadRadius = 0;
    QPointF offset;

    // The Gaussian sigma of the blur radius (the usual conversion blur * 0.57735 + 0.5).
    double sigma() const { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

    friend bool operator==(const ZDBoxShadow &, const ZDBoxShadow &) = default;
};

// A box decoration: background colour, a border of one colour and width on all four sides,
// optional corner radii and an optional shadow. ZDBorderDecoration makes the kit's five kinds.
struct ZDBoxDecoration {
    QColor color;
    QColor borderColor;
    double borderWidth = 0;
    std::optional<ZDCornerRadii> borderRadius;  // none: square corners
    std::optional<ZDBoxShadow> shadow;

    // How far the shadow reaches beyond the box on each side (a widget keeps this much room).
    QMarginsF shadowExtent() const;
    // The box's outline with its corner radii.
    QPainterPath outline(const QRectF &box) const;
    // Paints shadow, background and border (inside the box) in this order.
    void paint(QPainter &painter, const QRectF &box) const;

    friend bool operator==(const ZDBoxDecoration &, const ZDBoxDecoration &) = default;
};
