/*
 * Holds the toolkit settings, two truth values and the assets and fonts lists; toolkit_config.cpp
 * writes them under sectionKey only when one holds a value.
 */
#pragma once

#include "manifest/font_family.h"
#include "manifest/key_list.h"
#include "manifest/key_value.h"

#include "manifest/uri_reference.h"

// The section "vantre": the settings of the user-interface toolkit.
class ToolkitConfig {
public:
    void toJson(ManifestValue &map) const;
    bool operator==(const ToolkitConfig &other) const = default;

    QString sectionKey = QStringLiteral("vantre");
    // The written key uses hyphens, unlike the member name.
    KeyValue<bool> uses_material_design{QStringLiteral("uses-material-design"), true};
    KeyValue<bool> generate{QStringLiteral("generate"), true};
    KeyList<UriReference> assets{QStringLiteral("assets")};
    KeyList<FontFamily> fonts{QStringLiteral("fonts")};
    bool optional = true;
};
