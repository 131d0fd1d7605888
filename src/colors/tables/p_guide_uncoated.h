#pragma once

#include "colors/color_table.h"

// The 2,140 uncoated guide colours ("100 U" ... "7771 U" and 46 named ones such as "Reflex Blue U"),
// third in the search order.
const ColorTable &p_guide_uncoated();

// A fresh build of its list; p_guide_uncoated() builds it once. Kept visible for the start-up benchmark.
QList<ColorEntry> aGUIDE_UNCOATED();
