/*
 * Writes the toolkit section under sectionKey: both truth values, assets as a list of URI texts,
 * fonts as one map per family.
 */
#include "toolkit_config.h"

void ToolkitConfig::toJson(ManifestValue &map) const
{
    // The section appears once any entry holds a value, even when both lists are empty.
    if (!uses_material_design.value && !generate.value && !assets.value && !fonts.value)
        return;
    ManifestValue section = ManifestValue::map();
    uses_material_design.toJson(section);
    generate.toJson(section);
    if (assets.value) {
        ManifestValue list = ManifestValue::list();
        // Each URI is written through EntryValue::toValue rather than as a nested map.
        for (const UriReference &url : *assets.value)
            list.append(EntryValue::toValue(url));
        section.set(assets.key, std::move(list));
    }
    if (fonts.value) {
        ManifestValue list = ManifestValue::list();
        for (const FontFamily &family : *fonts.value) {
            ManifestValue entry = ManifestValue::map();
            family.toJson(entry);
            list.append(std::move(entry));
        }
        section.set(fonts.key, std::move(list));
    }
    map.set(sectionKey, std::move(section));
}
