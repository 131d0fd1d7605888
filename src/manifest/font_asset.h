#pragma once

#include "manifest/key_value.h"

#include "manifest/uri_reference.h"

// One font file of a family, with its style and weight.
class FontAsset {
public:
    void toJson(ManifestValue &map) const;
    QString toString() const;
    bool operator==(const FontAsset &other) const = default;

    KeyValue<UriReference> asset{QStringLiteral("asset"), true};
    KeyValue<QString> style{QStringLiteral("style"), true};
    KeyValue<QString> weight{QStringLiteral("weight"), true};
    bool optional = true;
};
