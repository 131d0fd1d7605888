/*
 * Writes a font's asset, style and weight only when its asset is set; toString joins all three,
 * separated by commas.
 */
#include "font_asset.h"

void FontAsset::toJson(ManifestValue &map) const
{
    if (!asset.value)
        return;
    asset.toJson(map);
    style.toJson(map);
    weight.toJson(map);
}

QString FontAsset::toString() const
{
    return asset.toString() + QStringLiteral(", ") + style.toString() + QStringLiteral(", ") + weight.toString();
}
