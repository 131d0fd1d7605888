/*
 * Paints a box decoration with QPainter. outline() turns the box and its corner radii into a path,
 * and paint() draws the shadow, the background fill and an inset border ring in that order. The
 * shadow is rendered by rasterising the spread, offset shape into an alpha mask, blurring it with
 * three pairs of box blurs and tinting it with the shadow colour. shadowExtent() reports how far
 * this blur can reach, so widgets can keep room for it.
 */
#include "zd_box_decoration.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QPainterPath roundedPath(const QRectF &r, const ZDCornerRadii &radii)
{
    // Radii larger than the box are scaled down together, as a rounded box does.
    double scale = 1;
    // The two radii that share a side must fit its length; the smallest ratio wins and is applied
    // to all four. Example: a 30-wide box with top radii 20 and 20 gives scale 0.75, so every
    // radius is multiplied by 0.75.
    const auto fit = [&scale](double side, double a, double b) {
        // The a + b > 0 test keeps a negative side with zero radii from dividing by zero.
        if (a + b > side && a + b > 0)
            scale = std::min(scale, side / (a + b));
    };
    fit(r.width(), radii.topLeft, radii.topRight);
    fit(r.width(), radii.bottomLeft, radii.bottomRight);
    fit(r.height(), radii.topLeft, radii.bottomLeft);
    fit(r.height(), radii.topRight, radii.bottomRight);
    const double tl = std::max(0.0, radii.topLeft * scale), tr = std::max(0.0, radii.topRight * scale);
    const double bl = std::max(0.0, radii.bottomLeft * scale), br = std::max(0.0, radii.bottomRight * scale);

    QPainterPath path;
    // The path runs clockwise from the end of the top-left corner; each arc is added only for a
    // positive radius and sweeps −90 degrees inside a square of twice the radius.
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// One pass of a box blur over the alpha bytes, along rows (stride 1) or columns.
void boxBlur(std::vector<float> &values, int width, int height, int radius, bool alongRows)
{
    if (radius <= 0)
        return;
    // Values are stored row by row, so a row pass reads l × width + i and a column pass reads i ×
    // width + l.
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    // The line is copied first so that the running sum reads the unblurred values while the
    // results are written back in place.
    std::vector<float> line(length);
    const float window = static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float & { return alongRows ? values[l * width + i] : values[i * width + l]; };
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        float sum = 0;
        // The window is centred, and positions outside the line count as 0, so edges fade out; the
        // divisor is always the full window.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            at(i) = sum / window;
            const int out = i - radius, in = i + radius + 1;
            // Slides the window by one position: adds the value entering at i + radius + 1 and
            // drops the one leaving at i − radius.
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}

void paintShadow(QPainter &painter, const QRectF &box, const ZDBoxDecoration &decoration)
{
    const ZDBoxShadow &shadow = *decoration.shadow;
    if (shadow.color.alpha() == 0)
        return;
    const QRectF shape = box.translated(shadow.offset).adjusted(-shadow.spreadRadius, -shadow.spreadRadius,
                                                                shadow.spreadRadius, shadow.spreadRadius);
    const QPainterPath path = decoration.outline(shape);
    const double sigma = shadow.sigma();
    // With no blur, the grown shape is filled directly.
    if (sigma <= 0) {
        painter.fillPath(path, shadow.color);
        return;
    }
    // Three box blurs approximate the Gaussian; each takes a radius of about sigma.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The radius is in device pixels. For example, blur 13 gives sigma ≈ 8.0, which is a box
    // radius of 16 on a 2× screen.
    const int radius = std::max(1, static_cast<int>(std::lround(sigma * ratio)));
    // A margin of three sigmas holds almost all of the blurred edge and matches shadowExtent().
    const double margin = 3 * sigma;
    const QRectF area = shape.adjusted(-margin, -margin, margin, margin);
    const int width = std::max(1, static_cast<int>(std::ceil(area.width() * ratio)));
    const int height = std::max(1, static_cast<int>(std::ceil(area.height() * ratio)));

    QImage mask(width, height, QImage::Format_Alpha8);
    // The mask must start cleared, because a new QImage's pixels are undefined.
    mask.fill(0);
    {
        // The painter is scoped so that it ends before the mask is read back.
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.scale(ratio, ratio);
        maskPainter.translate(-area.topLeft());
        maskPainter.fillPath(path, Qt::black);
    }
    std::vector<float> alpha(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y) * width + x] = row[x];
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, radius, true);
        boxBlur(alpha, width, height, radius, false);
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const QColor c = shadow.color;
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double coverage = alpha[static_cast<size_t>(y) * width + x] / 255.0 * c.alphaF();
            const int a = std::clamp(static_cast<int>(std::lround(coverage * 255)), 0, 255);
            // Premultiplied ARGB needs each colour channel scaled by the alpha.
            row[x] = qRgba(c.red() * a / 255, c.green() * a / 255, c.blue() * a / 255, a);
        }
    }
    // With the ratio set, drawImage places the device-pixel image at logical size.
    image.setDevicePixelRatio(ratio);
    painter.drawImage(area.topLeft(), image);
}

}  // namespace

QMarginsF ZDBoxDecoration::shadowExtent() const
{
    if (!shadow)
        return {};
    // This is the same reach as paintShadow's margin, shifted by the offset: a downward drop of 3
    // enlarges the bottom margin and shrinks the top one, never below 0.
    const double reach = shadow->spreadRadius + 3 * shadow->sigma();
    return QMarginsF(std::max(0.0, reach - shadow->offset.x()), std::max(0.0, reach - shadow->offset.y()),
                     std::max(0.0, reach + shadow->offset.x()), std::max(0.0, reach + shadow->offset.y()));
}

QPainterPath ZDBoxDecoration::outline(const QRectF &box) const
{
    if (borderRadius)
        return roundedPath(box, *borderRadius);
    QPainterPath path;
    path.addRect(box);
    return path;
}

void ZDBoxDecoration::paint(QPainter &painter, const QRectF &box) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (shadow)
        paintShadow(painter, box, *this);
    const QPainterPath outer = outline(box);
    if (color.isValid() && color.alpha() > 0)
        painter.fillPath(outer, color);
    if (borderWidth > 0 && borderColor.isValid() && borderColor.alpha() > 0) {
        // The border lies inside the box: the ring between the outline and the outline inset by
        // the width, whose corners shrink with it.
        const QRectF inner = box.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
        QPainterPath ring = outer;
        // When the border is wider than half the box, the inner rectangle is invalid and the whole
        // outline is filled with the border colour.
        if (inner.isValid()) {
            ZDBoxDecoration inset = *this;
            if (inset.borderRadius) {
                // Inner corners shrink by the border width so the ring keeps an even thickness;
                // radius 10 with width 1 gives an inner radius of 9.
                auto shrink = [this](double r) { return std::max(0.0, r - borderWidth); };
                inset.borderRadius = ZDCornerRadii{shrink(borderRadius->topLeft), shrink(borderRadius->topRight),
                                                   shrink(borderRadius->bottomLeft), shrink(borderRadius->bottomRight)};
            }
            ring = outer.subtracted(inset.outline(inner));
        }
        painter.fillPath(ring, borderColor);
    }
    painter.restore();
}
