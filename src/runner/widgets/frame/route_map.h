#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;

// The shell's named pages: route names with the builders of their pages, in insertion order.
// Setting a name that is there replaces its builder in place; a new name goes to the end.
class RouteMap {
public:
    // Builds a new page; context is the navigator that will show it.
    using PageBuilder = std::function<QWidget *(QWidget *context)>;

    RouteMap() = default;
    RouteMap(std::initializer_list<std::pair<QString, PageBuilder>> entries);

    void set(const QString &name, PageBuilder builder);
    bool contains(const QString &name) const;
    // Throws std::out_of_range ("No route: /name") for a name that is not there.
    const PageBuilder &builder(const QString &name) const;
    QStringList names() const;
    bool isEmpty() const { return m_entries.empty(); }

private:
    std::vector<std::pair<QString, PageBuilder>> m_entries;
};
