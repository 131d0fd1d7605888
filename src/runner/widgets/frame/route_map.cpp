/*
 * Keeps route names paired with page builders in a vector that is searched linearly, so the order
 * of insertion is kept and setting a name that is already there overwrites its builder in its
 * first slot instead of adding a second entry.
 */
#include "route_map.h"

#include <algorithm>
#include <stdexcept>

RouteMap::RouteMap(std::initializer_list<std::pair<QString, PageBuilder>> entries)
{
    // Each pair goes through set, so a name listed twice keeps its first position but ends with
    // the later builder.
    for (const auto &[name, builder] : entries)
        set(name, builder);
}

void RouteMap::set(const QString &name, PageBuilder builder)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto &e) { return e.first == name; });
    if (it != m_entries.end())
        it->second = std::move(builder);
    else
        m_entries.emplace_back(name, std::move(builder));
}

bool RouteMap::contains(const QString &name) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto &e) { return e.first == name; });
}

const RouteMap::PageBuilder &RouteMap::builder(const QString &name) const
{
    for (const auto &[entryName, builder] : m_entries)
        if (entryName == name)
            return builder;
    // An absent name throws, and so does any name on an empty map; no empty builder is ever
    // returned.
    throw std::out_of_range("No route: " + name.toStdString());
}

QStringList RouteMap::names() const
{
    QStringList names;
    for (const auto &entry : m_entries)
        names.append(entry.first);
    return names;
}
