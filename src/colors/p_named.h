#pragma once

#include "color_table.h"

// The 501 named screen colours (AliceBlue ... YellowGreen), first in the search order.
const ColorTable &p_named();

// A fresh build of its list; p_named() builds it once. Kept visible for the start-up benchmark.
QList<ColorEntry> aNAMED();
