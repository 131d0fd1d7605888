/*
 * Turns an icon value into a square, one-coloured image at a device pixel ratio. image() rejects
 * bad sizes, then draws the Lucide SVG when the value has one, else the font glyph from
 * ZDIconGlyphs. SVG drawings are recoloured by a source-in fill, while glyphs are drawn directly
 * in the pen colour. pixmap, icon and paint all build on image().
 */
#include "zd_icon_painter.h"

#include "controls/base/zd_control_assets.h"
#include "zd_icon_glyphs.h"

#include "foundation/text/real_number_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

// Only an invalid colour is replaced; a valid colour keeps its own alpha.
QColor opaqueOrBlack(const QColor &color) { return color.isValid() ? color : QColor(Qt::black); }

QImage blankImage(double size, qreal devicePixelRatio)
{
    // A 24-pixel icon at ratio 1.5 gets a 36x36 image; a tiny size still gives at least 1x1.
    const int pixels = std::max(1, static_cast<int>(std::ceil(size * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // With the ratio set, the painters below work in logical pixels from 0 to size.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage glyphImage(const ZDIconData &data, double size, const QColor &color, qreal devicePixelRatio)
{
    // Placeholder data has no glyph, and font drawing needs a QGuiApplication; either case gives a
    // null image.
    if (data.isPlaceholder() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    // The table's family name goes through ZDControlAssets; an empty result means no family is
    // available, and nothing is drawn.
    const QString family = ZDControlAssets::iconFontFamily(data.fontFamily);
    if (family.isEmpty())
        return {};
    QFont font(family);
    // The pixel size is rounded to whole pixels and is never below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setStyleStrategy(QFont::NoFontMerging);  // never a glyph of another font
    const char32_t codePoint = data.drawnCodePoint;
    // fromUcs4 is used because some code points, such as 0xF0226, lie above U+FFFF and need a
    // surrogate pair.
    const QString text = QString::fromUcs4(&codePoint, 1);
    QImage image = blankImage(size, devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    // Centred on the glyph's own ink, which icon fonts do not always place in the em box.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    // This shifts the baseline origin so the ink's centre lands on the image centre. With size 24
    // and an ink centre of (11, -9), the origin is (1, 21).
    const QPointF origin(size / 2 - ink.center().x(), size / 2 - ink.center().y());
    painter.drawText(origin, text);
    return image;
}

}  // namespace

QString ZDIconPainter::withStrokeWidth(const QString &svg, double strokeWidth)
{
    static const QString original = QStringLiteral("stroke-width=\"2\"");
    // Only the first occurrence is replaced; SVG text without it comes back unchanged.
    const qsizetype at = svg.indexOf(original);
    if (at < 0)
        return svg;
    QString result = svg;
    result.replace(at, original.size(),
                   QStringLiteral("stroke-width=\"%1\"").arg(doubleToString(strokeWidth)));
    return result;
}

QImage ZDIconPainter::svgImage(const ZDLucideIconsSvg &svg, double size, const QColor &color, double strokeWidth,
                               qreal devicePixelRatio)
{
    const QString text = svg.svg();
    if (text.isEmpty())
        return {};
    QSvgRenderer renderer(withStrokeWidth(text, strokeWidth).toUtf8());
    if (!renderer.isValid())
        return {};
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);  // fitted and centred
    QImage image = blankImage(size, devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is rendered into the logical square, letterboxed to keep its aspect ratio.
    renderer.render(&painter, QRectF(0, 0, size, size));
    // Source-in: every drawn pixel keeps its coverage and takes the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), opaqueOrBlack(color));
    return image;
}

QImage ZDIconPainter::image(ZDIcons icon, double size, const QColor &color, qreal devicePixelRatio)
{
    // This rejects zero, negative, NaN (NaN > 0 is false) and infinite sizes with a null image.
    if (!(size > 0) || !std::isfinite(size))
        return {};
    // A value with a Lucide record is always drawn from SVG, even if the glyph table also had it.
    if (const ZDLucideIconsSvg *svg = ZDLucideIconsSvg::forIcon(icon))
        return svgImage(*svg, size, color, kSvgStrokeWidth, devicePixelRatio);
    return glyphImage(ZDIconGlyphs::iconData(icon), size, opaqueOrBlack(color), devicePixelRatio);
}

QPixmap ZDIconPainter::pixmap(ZDIcons icon, double size, const QColor &color, qreal devicePixelRatio)
{
    return QPixmap::fromImage(image(icon, size, color, devicePixelRatio));
}

QIcon ZDIconPainter::icon(ZDIcons icon, double size, const QColor &color)
{
    QIcon result;
    // Pixmaps at ratios 1 and 2 are added, and null ones are skipped, so the icon may be empty.
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap picture = pixmap(icon, size, color, ratio);
        if (!picture.isNull())
            result.addPixmap(picture);
    }
    return result;
}

void ZDIconPainter::paint(QPainter &painter, const QRectF &rect, ZDIcons icon, const QColor &color)
{
    // The icon fits the shorter side: a 40x24 rectangle gets a 24-pixel icon, inset 8 pixels
    // horizontally.
    const double size = std::min(rect.width(), rect.height());
    // The image is made at the target device's ratio so it stays sharp on high-density screens; a
    // painter without a device uses 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage picture = image(icon, size, color, ratio);
    if (picture.isNull())
        return;
    painter.drawImage(QPointF(rect.center().x() - size / 2, rect.center().y() - size / 2), picture);
}
