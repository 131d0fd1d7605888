/*
 * Writes a font family as its family entry plus a list holding one map per font, and renders the
 * same for display.
 */
#include "font_family.h"

#include <QStringList>

void FontFamily::toJson(ManifestValue &map) const
{
    // Nothing is written unless both the family and its fonts are set.
    if (!family.value || !fonts.value)
        return;
    family.toJson(map);
    ManifestValue list = ManifestValue::list();
    for (const FontAsset &asset : *fonts.value) {
        // Each font gets its own map, so its asset, style and weight stay together in one list
        // entry.
        ManifestValue entry = ManifestValue::map();
        asset.toJson(entry);
        list.append(std::move(entry));
    }
    map.set(fonts.key, std::move(list));
}

QString FontFamily::toString() const
{
    QStringList assets;
    if (fonts.value)
        for (const FontAsset &asset : *fonts.value)
            assets << asset.toString();
    // Fonts are joined by "; " inside brackets; unset fonts show as empty brackets.
    return family.toString() + QStringLiteral(", ") + fonts.key + QStringLiteral(": [")
        + assets.join(QStringLiteral("; ")) + u']';
}
