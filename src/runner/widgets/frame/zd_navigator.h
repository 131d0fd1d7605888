#pragma once

#include <QStackedWidget>
#include <QString>

// The window's one navigator: it shows one page at a time, built from the route map provided
// above it (ZDProvider<RouteMap>). Going to a route replaces the page; there is no way back. The
// shell attaches it to navigatorKey(), through which code outside a page reaches the window.
class ZDNavigator : public QStackedWidget {
    Q_OBJECT

public:
    explicit ZDNavigator(QWidget *parent = nullptr);

    // The navigator that shows the context (the nearest above it), else the one of navigatorKey();
    // nullptr when there is none.
    static ZDNavigator *of(QWidget *context);

    // Builds the page of the route and shows it in place of the current page, which is deleted
    // once the event that asked for the change has been handled. Throws std::out_of_range for a
    // name that is not in the route map (the current page stays).
    QWidget *replace(const QString &route);

    QWidget *currentPage() const { return currentWidget(); }
    // The route of the page shown; empty before the first.
    QString currentRoute() const { return m_route; }

private:
    QString m_route;
};

// Replaces the page on top of the context's navigator by a new page of the route. Throws
// std::logic_error without a navigator, std::out_of_range for an unknown route.
void navigateTo(QWidget *context, const QString &route);
