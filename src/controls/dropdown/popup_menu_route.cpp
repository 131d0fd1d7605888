/*
 * Shows one popup entry on a surface over the whole window and animates it open and closed.
 * customShowMenu creates the route, starts the opening and focuses the entry's child. Each
 * animation value goes through apply, which sizes the surface, fades the entry and the surface,
 * and repaints the frame. pop restores the previous focus, queues onClosed and runs the closing
 * from wherever the opening got to; at the end the route hides and deletes itself. A press outside
 * the surface, or Escape, pops with no result.
 */
#include "popup_menu_route.h"

#include "controls/base/zd_animation_rules.h"
#include "controls/base/zd_box_decoration.h"
#include "controls/buttons/zd_button_rules.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "custom_popup_menu_item.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

ZDBoxDecoration surfaceDecoration(const QColor &color)
{
    ZDBoxDecoration d;
    d.color = color;
    d.borderColor = Qt::transparent;
    d.borderRadius = ZDCornerRadii{PopupMenuRoute::kCornerRadius, PopupMenuRoute::kCornerRadius,
                                   PopupMenuRoute::kCornerRadius, PopupMenuRoute::kCornerRadius};
    // Elevation 8: a soft key shadow below the surface.
    d.shadow = ZDBoxShadow{QColor(0, 0, 0, 70), 10, 1, QPointF(0, 4)};
    return d;
}

}  // namespace

PopupMenuRoute::PopupMenuRoute(QWidget *window, CustomPopupMenuItem *entry, const ZDPopupMenuLayout::RelativeRect &position,
                               Qt::LayoutDirection direction, Closed onClosed)
    : QWidget(window), m_entry(entry), m_position(position), m_direction(direction), m_onClosed(std::move(onClosed))
{
    setObjectName(QStringLiteral("zdPopupMenuRoute"));
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("zdPopupMenuSurface"));
    // The entry moves into the surface, so the surface's geometry clips it while the surface
    // grows.
    entry->setParent(m_surface);
    window->installEventFilter(this);
    m_previousFocus = QApplication::focusWidget();
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { apply(v.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        // Snaps to the end value so the last frame is exact, whether or not valueChanged reached
        // it.
        apply(m_closing ? 0.0 : 1.0);
        if (m_closing) {
            hide();
            deleteLater();
        }
    });
    setGeometry(window->rect());
    layOut();
}

PopupMenuRoute *PopupMenuRoute::customShowMenu(QWidget *context, CustomPopupMenuItem *entry,
                                               const ZDPopupMenuLayout::RelativeRect &position, Closed onClosed)
{
    auto *route = new PopupMenuRoute(context->window(), entry, position, context->layoutDirection(), std::move(onClosed));
    route->show();
    route->raise();
    // Starting at value 0 makes the first paint show the opening's start frame rather than a fully
    // open menu.
    route->apply(0.0);
    route->m_animation.setStartValue(0.0);
    route->m_animation.setEndValue(1.0);
    route->m_animation.setDuration(static_cast<int>(kOpenDuration.count()));
    route->m_animation.start();
    if (QWidget *child = entry->child())
        child->setFocus(Qt::PopupFocusReason);
    return route;
}

void PopupMenuRoute::layOut()
{
    const QSize menu = m_entry->sizeHint().expandedTo(m_entry->minimumSizeHint());
    // The menu is placed by ZDPopupMenuLayout from the route's size (the window's), the entry's
    // size, the anchor and the text direction.
    const QPointF at = ZDPopupMenuLayout::menuPosition(QSizeF(size()), QSizeF(menu), m_position, m_direction);
    m_menu = QRect(at.toPoint(), menu);
    m_entry->setGeometry(0, 0, menu.width(), menu.height());
    // Re-applies the running animation's value, or the end state when it is not running: 0 while
    // closing, 1 when open.
    apply(m_animation.state() == QAbstractAnimation::Running ? m_animation.currentValue().toDouble()
                                                             : (m_closing ? 0.0 : 1.0));
}

void PopupMenuRoute::apply(double controllerValue)
{
    m_value = ZDAnimationRules::menuRouteValue(controllerValue, m_closing);
    // The route shows a single entry, so the animation rules get a count of 1.
    const int entries = 1;
    const double widthFactor = ZDAnimationRules::menuWidthFactor(entries, m_value);
    const double heightFactor = ZDAnimationRules::menuHeightFactor(entries, m_value);
    // Revealed from the top end: the right edge in left-to-right text.
    const int w = qRound(m_menu.width() * widthFactor);
    const int h = qRound(m_menu.height() * heightFactor);
    // Left to right, the surface is anchored at the menu's right edge. For a menu 200 wide at
    // factor 0.5, w = 100 and x = left + 100.
    const int x = m_direction == Qt::RightToLeft ? m_menu.left() : m_menu.right() + 1 - w;
    m_surface->setGeometry(x, m_menu.top(), w, h);
    // The entry shifts left by the hidden width, so it keeps its place in the window while the
    // surface grows.
    m_entry->move(m_direction == Qt::RightToLeft ? 0 : w - m_menu.width(), 0);
    m_entry->setOpacity(ZDAnimationRules::menuEntryOpacity(0, entries, m_value));
    const double opacity = ZDAnimationRules::menuSurfaceOpacity(m_value);
    // The opacity effect exists only below full opacity; at 1 it is removed, and setGraphicsEffect
    // deletes it.
    if (opacity < 1.0) {
        if (!m_fade) {
            m_fade = new QGraphicsOpacityEffect(m_surface);
            m_surface->setGraphicsEffect(m_fade);
        }
        m_fade->setOpacity(opacity);
    } else if (m_fade) {
        m_surface->setGraphicsEffect(nullptr);
        m_fade = nullptr;
    }
    update();
}

void PopupMenuRoute::finishAnimation()
{
    if (m_animation.state() == QAbstractAnimation::Running)
        m_animation.setCurrentTime(m_animation.duration());  // emits finished
}

void PopupMenuRoute::pop(std::optional<int> result)
{
    // Only the first pop counts, so onClosed is queued once.
    if (m_closing)
        return;
    m_closing = true;
    // A closing menu lets input through to the window beneath right away.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_previousFocus && m_previousFocus->window() == window())
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    // The result arrives from the event loop, never inside the handler that popped the route.
    QMetaObject::invokeMethod(
        qApp, [result, onClosed = m_onClosed] {
            if (onClosed)
                onClosed(result);
        },
        Qt::QueuedConnection);
    // Closing starts from the current opening value, and its duration scales with it: a menu
    // opened to 0.4 takes 0.4 of kCloseDuration.
    const double from = m_animation.state() == QAbstractAnimation::Running ? m_animation.currentValue().toDouble() : 1.0;
    m_animation.stop();
    m_animation.setStartValue(from);
    m_animation.setEndValue(0.0);
    m_animation.setDuration(static_cast<int>(kCloseDuration.count() * from));
    m_animation.start();
}

void PopupMenuRoute::paintEvent(QPaintEvent *)
{
    const QRect shown = m_surface->geometry();
    if (shown.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(ZDAnimationRules::menuSurfaceOpacity(m_value));
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    const QColor color = ThemeDefaults::popupMenu(*theme).color.value_or(Qt::white);
    ZDBoxDecoration surface = surfaceDecoration(color);
    // A hairline keeps the menu apart from a page of its own colour, where no shadow shows.
    surface.borderColor = ZDButtonRules::withOpacity(theme->colorScheme.onSurface, 0.12);
    surface.borderWidth = 1;
    surface.paint(painter, QRectF(shown));
}

bool PopupMenuRoute::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A tap outside the menu (the route lies under the surface everywhere else).
        event->accept();
        pop(std::nullopt);
        return true;
    }
    // Other pointer events are swallowed, so nothing under the route gets them while the menu
    // shows.
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            pop(std::nullopt);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool PopupMenuRoute::eventFilter(QObject *watched, QEvent *event)
{
    // Follows the window's size and places the menu again.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layOut();
    }
    return QWidget::eventFilter(watched, event);
}
