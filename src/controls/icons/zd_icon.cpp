/*
 * A fixed-size widget that paints one icon centred in itself. Colour and size are resolved on each
 * paint from the given values or the ambient theme, and the picture comes from ZDIconPainter
 * through a per-widget pixmap cache. setIcon clears the cache, while colour and size changes pass
 * through the resolved values given to the cache.
 */
#include "zd_icon.h"

#include "controls/theme/theme_scope.h"
#include "zd_icon_painter.h"
#include "zd_lucide_icons_svg.h"
#include "zd_svg_icon_theme.h"

#include <QPainter>

#include <cmath>

ZDIcon::ZDIcon(ZDIcons icon, std::optional<QColor> color, std::optional<double> size, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_color(std::move(color)), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZDIcon::setIcon(ZDIcons icon)
{
    // Setting the same icon again keeps the cache and skips the repaint.
    if (icon == m_icon)
        return;
    m_icon = icon;
    m_cache.clear();
    update();
}

void ZDIcon::setColor(std::optional<QColor> color)
{
    m_color = std::move(color);
    update();
}

void ZDIcon::setIconSize(std::optional<double> size)
{
    m_size = size;
    // The size hint depends on the size, so the layout must be told as well as repainted.
    updateGeometry();
    update();
}

QColor ZDIcon::colorFor(const QWidget *context, const std::optional<QColor> &color)
{
    if (color)
        return *color;
    // The theme's icon colour is checked before the ambient icon colour, and black is the last
    // fallback.
    if (const auto themeColor = ThemeScope::of(context)->iconTheme.color)
        return *themeColor;
    return ThemeScope::iconColor(context).value_or(QColor(Qt::black));
}

QColor ZDIcon::resolvedColor() const { return colorFor(this, m_color); }

double ZDIcon::resolvedSize() const { return m_size.value_or(ThemeScope::iconSize(this)); }

QSize ZDIcon::sizeHint() const
{
    // A fractional size is rounded up, so 20.5 asks for a 21x21 widget.
    const int side = static_cast<int>(std::ceil(resolvedSize()));
    return {side, side};
}

void ZDIcon::paintEvent(QPaintEvent *)
{
    if (ZDLucideIconsSvg::forIcon(m_icon))
        ZDSvgIconTheme::of(this);  // the SVG icons' inherited settings (none are placed)
    const double size = resolvedSize();
    const QColor color = resolvedColor();
    const qreal ratio = devicePixelRatioF();
    // The size, colour and device pixel ratio go to the cache together with a lambda that draws
    // the pixmap with ZDIconPainter.
    const QPixmap pixmap = m_cache.get(size, color, ratio, [&] { return ZDIconPainter::pixmap(m_icon, size, color, ratio); });
    QPainter painter(this);
    // Centred in the widget, so a 30-pixel widget with a 24-pixel icon draws it at offset 3, 3.
    painter.drawPixmap(QPointF((width() - size) / 2, (height() - size) / 2), pixmap);
}
