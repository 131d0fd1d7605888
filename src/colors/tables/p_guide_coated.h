#pragma once

#include "colors/color_table.h"

// The 2,140 coated guide colours ("100 C" ... "7771 C" and 46 named ones such as "Reflex Blue C"),
// second in the search order.
const ColorTable &p_guide_coated();

// A fresh build of its list; p_guide_coated() builds it once. Kept visible for the start-up benchmark.
QList<ColorEntry> aGUIDE_COATED();
