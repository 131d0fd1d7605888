#pragma once

#include <QColor>
#include <QPixmap>

#include <functional>

// The last picture a widget drew of an icon, made again only when size, colour or pixel ratio
// change, so that repainting an icon does not render its SVG again.
class ZDIconPixmapCache {
public:
    QPixmap get(double size, const QColor &color, qreal devicePixelRatio,
                const std::function<QPixmap()> &make);
    void clear() { m_pixmap = QPixmap(); }

private:
    QPixmap m_pixmap;
    double m_size = -1;
    QRgb m_color = 0;
    qreal m_ratio = 0;
};
