/*
 * Keeps one pixmap and calls make again only when none is held or the size, colour (compared as
 * RGBA) or pixel ratio changed.
 */
#include "zd_icon_pixmap_cache.h"

QPixmap ZDIconPixmapCache::get(double size, const QColor &color, qreal devicePixelRatio,
                               const std::function<QPixmap()> &make)
{
    if (m_pixmap.isNull() || size != m_size || color.rgba() != m_color || devicePixelRatio != m_ratio) {
        m_pixmap = make();
        m_size = size;
        m_color = color.rgba();
        m_ratio = devicePixelRatio;
    }
    return m_pixmap;
}
