#pragma once

#include "color_table.h"

// The 213 RAL colours ("RAL 1000" ... "RAL 9023"), last in the search order.
const ColorTable &p_ral();

// A fresh build of its list; p_ral() builds it once. Kept visible for the start-up benchmark.
QList<ColorEntry> aRAL();
