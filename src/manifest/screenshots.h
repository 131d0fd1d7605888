#pragma once

#include "manifest/key_list.h"
#include "manifest/screenshot.h"

// The section "screenshots": a list of one map per screenshot.
class Screenshots : public KeyList<Screenshot> {
public:
    Screenshots() : KeyList(QStringLiteral("screenshots")) {}

    void toJson(ManifestValue &map) const;
};
