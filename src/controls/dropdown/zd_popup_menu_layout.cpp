/*
 * Pure geometry for the dropdown's popup. It turns a field rectangle into distances from the
 * overlay's edges, places a menu from those distances, and sizes the list from the window's shape.
 */
#include "zd_popup_menu_layout.h"

#include <algorithm>

namespace ZDPopupMenuLayout {

RelativeRect positionUnder(const QRectF &fieldInOverlay, const QSizeF &overlay)
{
    // A zero-height rectangle on the field's bottom edge, so its top and bottom are both the
    // field's bottom.
    const QRectF anchor(fieldInOverlay.bottomLeft(), fieldInOverlay.bottomRight());
    return {anchor.left(), anchor.top(), overlay.width() - anchor.right(), overlay.height() - anchor.bottom()};
}

QPointF menuPosition(const QSizeF &overlay, const QSizeF &menu, const RelativeRect &position,
                     Qt::LayoutDirection direction)
{
    // In an 800-wide overlay with right 20 and a 200-wide menu this is 580, used when left is the
    // larger distance.
    const double rightAligned = overlay.width() - position.right - menu.width();
    double x;
    if (position.left > position.right)
        x = rightAligned;
    else if (position.left < position.right)
        x = position.left;
    else
        x = direction == Qt::RightToLeft ? rightAligned : position.left;
    double y = position.top;
    // The menu is clamped to the left edge first and then to the right edge. A left of 700 with a
    // 200-wide menu in an 800-wide overlay ends at x = 600.
    if (x < 0)
        x = 0;
    else if (x + menu.width() > overlay.width())
        x = overlay.width() - menu.width();
    if (y < 0)
        y = 0;
    else if (y + menu.height() > overlay.height())
        y = overlay.height() - menu.height();
    return {x, y};
}

double listHeight(std::optional<double> defaultHeight, std::optional<double> measuredHeight, const QSizeF &window)
{
    const bool landscape = window.width() > window.height();
    // For example, 1280x720 is landscape, so the cap is 576; 720x1280 is portrait, so the cap is
    // 896.
    const double cap = (landscape ? 0.8 : 0.7) * window.height();
    const double wanted = defaultHeight ? *defaultHeight : measuredHeight.value_or(0);
    return std::min(wanted, cap);
}

double listWidth(const QSizeF &window)
{
    return (window.width() > window.height() ? 0.7 : 0.9) * window.width();
}

}  // namespace ZDPopupMenuLayout
