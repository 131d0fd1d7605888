/*
 * Finds the nearest navigator and swaps its single page for one built from the route map read from
 * above it.
 */
#include "zd_navigator.h"

#include "route_map.h"

#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/read_context.h"

#include <stdexcept>

ZDNavigator::ZDNavigator(QWidget *parent) : QStackedWidget(parent) { setObjectName(QStringLiteral("zdNavigator")); }

ZDNavigator *ZDNavigator::of(QWidget *context)
{
    // Walks up the parents first, so a page finds the navigator that contains it before the global
    // key is tried.
    for (QWidget *w = context; w; w = w->parentWidget())
        if (auto *navigator = qobject_cast<ZDNavigator *>(w))
            return navigator;
    return qobject_cast<ZDNavigator *>(navigatorKey().currentContext());
}

QWidget *ZDNavigator::replace(const QString &route)
{
    const std::shared_ptr<RouteMap> routes = ReadContext::read<RouteMap>(this);
    QWidget *page = routes->builder(route)(this);
    if (!page)
        throw std::logic_error("The route " + route.toStdString() + " built no page");
    QWidget *old = currentWidget();
    page->setProperty("zdRoute", route);
    // The new page is added and made current before the old one is removed, so the stack never
    // shows nothing.
    addWidget(page);
    setCurrentWidget(page);
    m_route = route;
    if (old) {
        // Not deleted at once: the old page may be handling the event that brought us here.
        removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    return page;
}

void navigateTo(QWidget *context, const QString &route)
{
    ZDNavigator *navigator = ZDNavigator::of(context);
    if (!navigator)
        throw std::logic_error("navigateTo: no navigator above the context");
    navigator->replace(route);
}
