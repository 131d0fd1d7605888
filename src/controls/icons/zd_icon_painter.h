#pragma once

#include "zd_icons.h"
#include "zd_lucide_icons_svg.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;
class QRectF;

// Draws icons at a size and in one colour. Colour and size are parameters: callers that follow
// the theme pass the theme's icon colour. An invalid colour draws black.
class ZDIconPainter {
public:
    static constexpr double kDefaultSize = 24;      // when neither the caller nor a theme gives one
    static constexpr double kSvgStrokeWidth = 1.6;  // thinner than the set's own 2

    // A size x size image (logical pixels, at the device pixel ratio): the Lucide drawing of the
    // value when it has one, else its font glyph. Null when the picture cannot be made (missing
    // resource, no font, no QGuiApplication for the glyphs).
    static QImage image(ZDIcons icon, double size, const QColor &color, qreal devicePixelRatio = 1.0);
    static QPixmap pixmap(ZDIcons icon, double size, const QColor &color, qreal devicePixelRatio = 1.0);
    // An icon with the pixmap at 1x and 2x.
    static QIcon icon(ZDIcons icon, double size, const QColor &color);
    // Draws the icon into the rectangle, fitted and centred.
    static void paint(QPainter &painter, const QRectF &rect, ZDIcons icon, const QColor &color);

    // The SVG drawing of a Lucide record: the first stroke-width="2" becomes strokeWidth, the
    // drawing is scaled to fit and centred, and every drawn pixel takes the colour.
    static QImage svgImage(const ZDLucideIconsSvg &svg, double size, const QColor &color,
                           double strokeWidth = kSvgStrokeWidth, qreal devicePixelRatio = 1.0);
    // The SVG text with the first stroke-width="2" replaced by the given width.
    static QString withStrokeWidth(const QString &svg, double strokeWidth);
};
