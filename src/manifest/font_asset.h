#pragma once

#include "manifest/key_value.h"

#include <QUrl>

// One font file of a family, with its style and weight.
class FontAsset {
public:
    void toJson(ManifestValue &map) const;
    QString toString() const;
    bool operator==(const FontAsset &other) const = default;

    KeyValue<QUrl> asset{QStringLiteral("asset"), true};
    KeyValue<QString> style{QStringLiteral("style"), true};
    KeyValue<QString> weight{QStringLiteral("weight"), true};
    bool optional = true;
};
