#pragma once

#include "controls/base/zd_box_decoration.h"
#include "zd_label_content.h"

#include "foundation/json/json_object.h"
#include "foundation/text/view_type.h"

#include <QColor>
#include <QString>

// How a label renders its value: the decisions of ZDLabel, free of widgets.
namespace ZDLabelRules {

inline constexpr int kCompactBoxWidth = 220;  // tile and grid
inline constexpr int kCompactMaxLength = 64;  // longer compact JSON is cut and ends in "..."
inline constexpr int kSwatchSize = 18;        // the swatch is a square of this size
inline constexpr int kSwatchLeftGap = 3;      // space to what stands left of the swatch

// The rendering of the value for the view type. form: a JSON tree for text that looks like JSON,
// else a swatch for a hexadecimal colour code ("#" and 3 or 6 digits), else the text (upper-cased
// when asked), wrapping. tile/grid/table/cell: a swatch for a colour code, else the upper-cased (when
// asked) and compacted text on one line. Throws NotImplementedException for list and card.
ZDLabelContent classifyLabel(const QString &value, ViewType viewType, bool uppercase);

// The compact text: outside JSON every "--" becomes a soft hyphen (except a text that is exactly
// "--"); JSON gets a blank after `":`, `",` and `,"`, and a result longer than 64 characters is cut
// to 64 (63 when the 64th would split a surrogate pair) followed by "...".
QString compactText(const QString &text);

// The map that a JSON tree shows: a list text "[...]" becomes the value of the key "array"; text
// that does not decode to a map gives the map {"error": text}.
JsonObject toJsonMap(const QString &text);

// The swatch's box: the colour, a black border 2 pixels wide, corner radius 2.5.
ZDBoxDecoration swatchDecoration(const QColor &color);

}  // namespace ZDLabelRules
