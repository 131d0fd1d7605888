#pragma once

#include <QString>

// An icon-font glyph of the icon table: the font family and code point the table gives, and the
// code point actually drawn. They differ only for the four MaterialIcons code points that no font
// file of ours has; those are drawn with the nearest glyph of the MaterialIcons font. Glyphs are
// never mirrored for right-to-left text.
struct ZDIconData {
    QString fontFamily;         // a family of the table: "MaterialIcons", "ZDImpositionIcons", ...
    char32_t codePoint = 0;     // the table's code point
    char32_t drawnCodePoint = 0;

    // The values drawn from SVG (the Lucide table) have no glyph: their data is this placeholder,
    // an empty family and code point 0.
    bool isPlaceholder() const { return codePoint == 0; }
    bool isSubstituted() const { return drawnCodePoint != codePoint; }

    friend bool operator==(const ZDIconData &, const ZDIconData &) = default;
};
