/*
 * Writes each screenshot into its own map and lists them in order; an absent list writes nothing,
 * an empty one an empty list.
 */
#include "screenshots.h"

void Screenshots::toJson(ManifestValue &map) const
{
    if (!value)
        return;
    ManifestValue list = ManifestValue::list();
    for (const Screenshot &s : *value) {
        ManifestValue entry = ManifestValue::map();
        s.toJson(entry);
        list.append(std::move(entry));
    }
    map.set(key, std::move(list));
}
