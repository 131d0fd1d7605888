/*
 * Draws breadcrumb texts separated by chevrons, wrapping onto further lines when the width runs
 * out. layout() is the only source of geometry: heightForWidth, sizeHint and paintEvent all call
 * it, so measuring and painting agree. Text colour comes from each item or from the theme's
 * onSecondary colour, adjusted against an optional backdrop.
 */
#include "bread_crumb_bar.h"

#include "colors/color_extension.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_contrast.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The toolkit's chevron_right in its 24 x 24 box.
void paintChevron(QPainter &painter, const QRectF &box, const QColor &color)
{
    QPainterPath path;
    // The scale factor maps the 24-unit design box onto the given box.
    const double s = box.width() / 24.0;
    const QPointF o = box.topLeft();
    path.moveTo(o + QPointF(10, 6) * s);
    path.lineTo(o + QPointF(8.59, 7.41) * s);
    path.lineTo(o + QPointF(13.17, 12) * s);
    path.lineTo(o + QPointF(8.59, 16.59) * s);
    path.lineTo(o + QPointF(10, 18) * s);
    path.lineTo(o + QPointF(16, 12) * s);
    path.closeSubpath();
    painter.fillPath(path, color);
}

}  // namespace

BreadCrumbBar::BreadCrumbBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zdBreadCrumbBar"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height follows width, so a layout can give the wrapped bar as many lines as it needs.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BreadCrumbBar::setItems(const QList<BreadCrumbItem> &items)
{
    // An equal list skips the relayout and the repaint.
    if (items == m_items)
        return;
    m_items = items;
    updateGeometry();
    update();
}

QColor BreadCrumbBar::textColorOf(const BreadCrumbItem &item) const
{
    // The item's value is read as ARGB, so its alpha is kept.
    if (item.color)
        return QColor::fromRgba(*item.color);
    return plainColor();
}

QColor BreadCrumbBar::plainColor() const
{
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    const QColor preferred = theme->colorScheme.onSecondary;
    if (!m_backdrop)
        return preferred;
    // The secondary colour's text colour is made for the secondary colour; on the runner's pale
    // bar it can vanish (white on light grey).
    const QColor backdrop = m_backdrop(*theme);
    // ZDContrast::readable is given onSecondary, the black or white that contrasts most with the
    // backdrop, the backdrop itself and 4.5.
    return ZDContrast::readable(preferred, ColorExtension::mostContrastingBlackOrWhite(backdrop), backdrop, 4.5);
}

QFont BreadCrumbBar::textFont() const
{
    QFont font = this->font();
    // The pixel size comes from the theme's bodyMedium, or 14 when that has no size.
    font.setPixelSize(qRound(ThemeScope::of(this)->textTheme.bodyMedium.fontSize.value_or(14)));
    return font;
}

std::vector<BreadCrumbBar::Placed> BreadCrumbBar::layout(int width) const
{
    const QFontMetricsF metrics(textFont());
    // Each line is as tall as the taller of the chevron and the text, so both sit in the same
    // band.
    const double lineHeight = std::max<double>(kChevronSize, metrics.height());
    std::vector<Placed> placed;
    double x = 0;
    double y = 0;
    const auto put = [&](double w, int item) {
        // A piece wraps only when something is already on the line and the width is positive:
        // width 0 keeps everything on one line, and a piece wider than the bar goes alone on its
        // line.
        if (x > 0 && width > 0 && x + w > width) {
            x = 0;
            y += lineHeight;
        }
        placed.push_back({QRectF(x, y, w, lineHeight), item});
        x += w;
    };
    for (int i = 0; i < m_items.size(); ++i) {
        // Chevrons are marked with item -1 and come before every item except the first.
        if (i > 0)
            put(kChevronSize, -1);
        // Text widths are rounded up, so a text 30.2 px wide takes 31 px.
        put(std::ceil(metrics.horizontalAdvance(m_items[i].text)), i);
    }
    return placed;
}

int BreadCrumbBar::heightForWidth(int width) const
{
    const auto placed = layout(width);
    // The bottom of the last piece is the total height; an empty list takes no height.
    return placed.empty() ? 0 : int(std::ceil(placed.back().rect.bottom()));
}

QSize BreadCrumbBar::sizeHint() const
{
    const auto placed = layout(0);
    // Width 0 means no wrapping, so the hint is the single-line width and the height of one line.
    return placed.empty() ? QSize(0, 0) : QSize(int(std::ceil(placed.back().rect.right())), heightForWidth(0));
}

// The minimum keeps room for one chevron.
QSize BreadCrumbBar::minimumSizeHint() const { return {kChevronSize, kChevronSize}; }

void BreadCrumbBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip cuts a piece wider than the bar at the bar's edge.
    painter.setClipRect(rect());
    painter.setFont(textFont());
    const QColor plain = plainColor();
    for (const Placed &p : layout(width())) {
        // Chevrons always take the plain colour, never an item's own colour.
        if (p.item < 0) {
            paintChevron(painter, p.rect, plain);
            continue;
        }
        painter.setPen(textColorOf(m_items[p.item]));
        painter.drawText(p.rect, Qt::AlignLeft | Qt::AlignVCenter, m_items[p.item].text);
    }
}
