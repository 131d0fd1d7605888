/*
 * Paints a Lucide icon centred in the widget, resolving colour and size on each paint and reusing
 * the cached pixmap unless one of them or the pixel ratio changed.
 */
#include "zd_svg_icon.h"

#include "controls/theme/theme_scope.h"
#include "zd_svg_icon_theme.h"

#include <QPainter>

#include <cmath>

ZDSvgIcon::ZDSvgIcon(ZDLucideIconsSvg svg, std::optional<QColor> color, std::optional<double> size,
                     double strokeWidth, QWidget *parent)
    : QWidget(parent), m_svg(std::move(svg)), m_color(std::move(color)), m_size(size), m_strokeWidth(strokeWidth)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor ZDSvgIcon::resolvedColor() const
{
    // Order of precedence: the constructor's colour, then ThemeScope's icon colour, then black.
    return m_color.value_or(ThemeScope::iconColor(this).value_or(QColor(Qt::black)));
}

double ZDSvgIcon::resolvedSize() const { return m_size.value_or(ThemeScope::iconSize(this)); }

QSize ZDSvgIcon::sizeHint() const
{
    // Rounds up so a fractional size still fits: 20.5 gives a 21 x 21 hint.
    const int side = static_cast<int>(std::ceil(resolvedSize()));
    return {side, side};
}

void ZDSvgIcon::paintEvent(QPaintEvent *)
{
    // Called only to register the dependency; its result is unused.
    ZDSvgIconTheme::of(this);
    const double size = resolvedSize();
    const QColor color = resolvedColor();
    const qreal ratio = devicePixelRatioF();
    const QPixmap pixmap = m_cache.get(size, color, ratio, [&] {
        return QPixmap::fromImage(ZDIconPainter::svgImage(m_svg, size, color, m_strokeWidth, ratio));
    });
    QPainter painter(this);
    painter.drawPixmap(QPointF((width() - size) / 2, (height() - size) / 2), pixmap);
}
