#pragma once

#include "foundation/json/json_object.h"

#include <QColor>
#include <QString>

#include <optional>

// What a label shows for its value and view type; ZDLabelRules::classifyLabel decides it.
struct ZDLabelContent {
    enum class Kind {
        text,      // `text` as plain text
        swatch,    // a colour swatch of `swatchColor`
        jsonTree,  // a collapsible tree of `tree`, in the monospaced font
    };

    Kind kind = Kind::text;
    QString text;          // for text: already upper-cased and compacted as the view type asks
    QColor swatchColor;    // for swatch
    JsonObject tree;       // for jsonTree
    // Compact renderings (tile, grid, table, cell): one line, no wrapping, faded at the end.
    // Form renderings wrap freely.
    bool compact = false;
    // Tile and grid put the compact rendering in a box of this width; the others have none.
    std::optional<int> boxWidth;
};
