#pragma once

#include "zd_popup_menu_layout.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class CustomPopupMenuItem;
class QGraphicsOpacityEffect;

// The dropdown's popup menu over the window: a menu surface (the popup-menu colour, elevation 8)
// holding one entry, placed by ZDPopupMenuLayout (under the anchor, kept on the window without
// margin) and opened with the menu's animation (surface fading in over the first third, growing
// from the top end over the first 0.4, the entry fading in over the rest). A tap outside the
// menu or Escape closes it without a result. pop() closes it with a result: the route takes no
// more input at once, onClosed runs from the event loop right after, and the route deletes
// itself (deleteLater) when its closing animation has run.
class PopupMenuRoute : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kOpenDuration{300};
    static constexpr std::chrono::milliseconds kCloseDuration{200};
    static constexpr double kCornerRadius = 4;

    using Closed = std::function<void(std::optional<int> result)>;

    // Shows the entry as a menu at the position (relative to the context's window) and calls
    // onClosed with the result once the menu is closed.
    static PopupMenuRoute *customShowMenu(QWidget *context, CustomPopupMenuItem *entry,
                                          const ZDPopupMenuLayout::RelativeRect &position, Closed onClosed);

    void pop(std::optional<int> result);
    bool isClosing() const { return m_closing; }
    // The menu's place and size on the window when fully open.
    QRect menuGeometry() const { return m_menu; }
    CustomPopupMenuItem *entry() const { return m_entry; }
    // Ends the running animation at once (opening or closing).
    void finishAnimation();
    // The animation value now (0 to 1).
    double routeValue() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PopupMenuRoute(QWidget *window, CustomPopupMenuItem *entry, const ZDPopupMenuLayout::RelativeRect &position,
                   Qt::LayoutDirection direction, Closed onClosed);
    void layOut();
    void apply(double controllerValue);

    CustomPopupMenuItem *m_entry;
    QWidget *m_surface;
    ZDPopupMenuLayout::RelativeRect m_position;
    Qt::LayoutDirection m_direction;
    Closed m_onClosed;
    QVariantAnimation m_animation;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QRect m_menu;
    double m_value = 0;
    bool m_closing = false;
    QPointer<QWidget> m_previousFocus;
};
