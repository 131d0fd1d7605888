/*
 * Styles the kit's scroll bar with a style sheet built from the theme's onSurface colour, set
 * again in paintEvent whenever that colour has changed.
 */
#include "zd_scrollbar.h"

#include "controls/theme/theme_scope.h"

namespace {

QString rgba(const QColor &color, double opacity)
{
    // The alpha is the colour's own alpha times the opacity on a 0–255 scale: an opaque colour at
    // 0.4 gives 102.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(qRound(color.alphaF() * opacity * 255));
}

}  // namespace

ZDScrollbar::ZDScrollbar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    setObjectName(QStringLiteral("zdScrollbar"));
}

QString ZDScrollbar::styleSheetFor(const QColor &onSurface, Qt::Orientation orientation)
{
    const bool vertical = orientation == Qt::Vertical;
    const QString kind = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    const QString size = vertical ? QStringLiteral("width") : QStringLiteral("height");
    const QString length = vertical ? QStringLiteral("min-height") : QStringLiteral("min-width");
    // %1 and %2 come from the first arg, %3 from the thickness, and %4 to %7 are the track colour,
    // thumb colour, minimum-length property and pressed thumb colour.
    return QStringLiteral("QScrollBar:%1 { %2: %3px; background: %4; border: none; margin: 0px; border-radius: 6px; }"
                          "QScrollBar::handle:%1 { background: %5; %6: 32px; border-radius: 4px; margin: 2px; }"
                          "QScrollBar::handle:%1:pressed { background: %7; }"
                          "QScrollBar::add-line:%1, QScrollBar::sub-line:%1 { %2: 0px; height: 0px; width: 0px; border: none; }"
                          "QScrollBar::add-page:%1, QScrollBar::sub-page:%1 { background: none; }")
        .arg(kind, size)
        .arg(kThickness)
        .arg(rgba(onSurface, 0.05), rgba(onSurface, 0.4), length, rgba(onSurface, 0.6));
}

void ZDScrollbar::paintEvent(QPaintEvent *event)
{
    // Colours follow the theme: the sheet is set again when the text colour changed.
    const QColor onSurface = ThemeScope::of(this)->colorScheme.onSurface;
    // The empty-sheet test makes the first paint set a sheet even when the colour's rgba equals
    // the initial 0.
    if (onSurface.rgba() != m_appliedColor || styleSheet().isEmpty()) {
        m_appliedColor = onSurface.rgba();
        setStyleSheet(styleSheetFor(onSurface, orientation()));
    }
    QScrollBar::paintEvent(event);
}
