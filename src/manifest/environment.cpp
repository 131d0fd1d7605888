/*
 * Writes the environment section from whichever of sdk and toolkit are present; with neither, no
 * section is written at all.
 */
#include "environment.h"

void Environment::toJson(ManifestValue &map) const
{
    ManifestValue section = ManifestValue::map();
    if (sdk.isPresent())
        sdk.toJson(section);
    if (toolkit.isPresent())
        toolkit.toJson(section);
    if (!section.entries().empty())
        map.set(sectionKey, std::move(section));
}
