#pragma once

#include "manifest/font_asset.h"
#include "manifest/key_list.h"
#include "manifest/key_value.h"

// A font family of the toolkit's settings and its font files.
class FontFamily {
public:
    void toJson(ManifestValue &map) const;
    QString toString() const;
    bool operator==(const FontFamily &other) const = default;

    KeyValue<QString> family{QStringLiteral("family"), true};
    KeyList<FontAsset> fonts{QStringLiteral("fonts")};
    bool optional = true;
};
