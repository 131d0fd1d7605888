#pragma once

#include "manifest/key_list.h"
#include "manifest/target_platform.h"

// The section "platforms": written as a map of the names, sorted, each with an empty value.
class Platforms : public KeyList<TargetPlatform> {
public:
    Platforms() : KeyList(QStringLiteral("platforms")) {}

    QStringList keys() const;
    void toJson(ManifestValue &map) const;
};
