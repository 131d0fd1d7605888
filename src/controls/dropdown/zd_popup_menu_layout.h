#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <Qt>

#include <optional>

// Where the dropdown's popup menu goes and how large its list is.
namespace ZDPopupMenuLayout {

inline constexpr double kListDefaultHeight = 224;  // the dropdown always gives this height
inline constexpr double kEntryHeight = 48;
inline constexpr double kElevation = 8;

// The popup's position relative to the overlay: distances of the anchor from the overlay's
// left, top, right and bottom edges.
struct RelativeRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    friend bool operator==(const RelativeRect &, const RelativeRect &) = default;
};

// The position for a field: the anchor is the field's bottom edge (as wide as the field, of no
// height), given in the overlay's coordinates.
RelativeRect positionUnder(const QRectF &fieldInOverlay, const QSizeF &overlay);

// The menu's top-left corner in an overlay of the given size. Horizontally the menu's right edge
// goes on the anchor's right edge when the left distance is the larger one, its left edge on the
// anchor's left edge when it is the smaller one; a tie follows the text direction (right-to-left
// takes the first rule). Vertically it starts at the top distance. Then it is kept on the overlay
// without margin (a menu near the bottom moves up and may cover the field).
QPointF menuPosition(const QSizeF &overlay, const QSizeF &menu, const RelativeRect &position,
                     Qt::LayoutDirection direction);

// The list's height: the default height when given, else the measured one (0 while none), capped
// at 0.8 of the window's height in landscape (width above height) and 0.7 in portrait.
double listHeight(std::optional<double> defaultHeight, std::optional<double> measuredHeight, const QSizeF &window);
// The list's own width: 0.7 of the window's width in landscape, 0.9 in portrait (inside the
// dropdown the field's width wins).
double listWidth(const QSizeF &window);

}  // namespace ZDPopupMenuLayout
