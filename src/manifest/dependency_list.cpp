/*
 * Reads, edits, writes and compares a dependency section whose list may be unset. An unset list
 * has no keys, ignores removals and writes nothing.
 */
#include "dependency_list.h"

QStringList DependencyList::keys() const
{
    QStringList names;
    if (value)
        for (const auto &d : *value)
            names << d->name();
    return names;
}

void DependencyList::remove(const QString &name)
{
    if (value)
        value->removeIf([&](const std::shared_ptr<Dependency> &d) { return d->name() == name; });
}

void DependencyList::toJson(ManifestValue &map) const
{
    if (!value)
        return;
    // A copy is sorted, leaving list order untouched. The stable sort keeps entries with equal
    // keys in list order.
    QList<std::shared_ptr<Dependency>> sorted = *value;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a->sortKey() < b->sortKey(); });
    ManifestValue section = ManifestValue::map();
    for (const auto &d : sorted)
        if (d->dependencyPresent())
            d->toJson(section);
    // When the list is set, the section is written even if it ends up empty.
    map.set(key, std::move(section));
}

bool DependencyList::operator==(const DependencyList &other) const
{
    if (key != other.key || value.has_value() != other.value.has_value())
        return false;
    if (!value)
        return true;
    if (value->size() != other.value->size())
        return false;
    // Order matters: the same dependencies in a different order compare unequal.
    for (qsizetype i = 0; i < value->size(); ++i)
        if (!(*value)[i]->equals(*(*other.value)[i]))
            return false;
    return true;
}
