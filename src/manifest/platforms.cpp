/*
 * Collects the platform names and writes them as a map keyed by name; an absent list writes no
 * section, an empty one an empty map.
 */
#include "platforms.h"

QStringList Platforms::keys() const
{
    QStringList names;
    // An absent list gives an empty name list.
    if (value)
        for (const TargetPlatform &p : *value)
            names << p.key;
    return names;
}

void Platforms::toJson(ManifestValue &map) const
{
    if (!value)
        return;
    QStringList names = keys();
    std::stable_sort(names.begin(), names.end());
    ManifestValue section = ManifestValue::map();
    for (const QString &name : names)
        section.set(name, ManifestValue(QString()));
    map.set(key, std::move(section));
}
