#pragma once

#include "zd_icon_data.h"
#include "zd_icons.h"

// The font-glyph table of the icons.
class ZDIconGlyphs {
public:
    // The glyph of the value; the documented placeholder (ZDIconData::isPlaceholder) for the
    // values of the Lucide table, which are drawn from SVG.
    static ZDIconData iconData(ZDIcons icon);
};
