/*
 * Paints the round application badge in front of a page title as a fixed-size widget. It draws a
 * white disc, then a coloured disc inset by the ring width, then the application glyph centred
 * inside it. The colours are derived from the title on each paint.
 */
#include "header_icon.h"

#include "header_icon_colors.h"

#include "controls/icons/zd_icon_painter.h"

#include <QPainter>

#include <cmath>

HeaderIcon::HeaderIcon(QString title, QWidget *parent) : QWidget(parent), m_title(std::move(title))
{
    setObjectName(QStringLiteral("zdHeaderIcon"));
    // The size is fixed at the hint: 24 + 2 × 20/3 + 2 × 2 = 41.33, rounded up to 42 px square, so
    // a layout never stretches it.
    setFixedSize(sizeHint());
}

QSize HeaderIcon::sizeHint() const
{
    const int side = int(std::ceil(outerDiameter()));
    return {side, side};
}

void HeaderIcon::paintEvent(QPaintEvent *)
{
    // The colours are recomputed from m_title on every paint; nothing is cached.
    const HeaderIconColors colors = HeaderIconColors::forTitle(m_title);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const double outer = outerDiameter() / 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, outer, outer);
    painter.setBrush(colors.circle);
    // The inner radius is the outer radius minus kRing, which leaves a 2 px white ring showing
    // around the coloured disc.
    painter.drawEllipse(centre, outer - kRing, outer - kRing);
    const QRectF icon(centre.x() - kIconSize / 2, centre.y() - kIconSize / 2, kIconSize, kIconSize);
    ZDIconPainter::paint(painter, icon, ZDIcons::application, colors.icon);
}
