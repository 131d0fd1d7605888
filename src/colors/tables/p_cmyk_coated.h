#pragma once

#include "colors/color_table.h"

// The 2,864 coated process colours "P 1-1 C" ... "P 179-16 C" (179 pages of 16 rows), fourth in the
// search order.
const ColorTable &p_cmyk_coated();

// A fresh build of its list; p_cmyk_coated() builds it once. Kept visible for the start-up benchmark.
QList<ColorEntry> aCMYK_COATED();
