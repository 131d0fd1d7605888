#pragma once

#include "colors/color_table.h"

// The 2,864 uncoated process colours "P 1-1 U" ... "P 179-16 U" (179 pages of 16 rows), fifth in the
// search order.
const ColorTable &p_cmyk_uncoated();

// A fresh build of its list; p_cmyk_uncoated() builds it once. Kept visible for the start-up benchmark.
QList<ColorEntry> aCMYK_UNCOATED();
