#pragma once

#include <QString>

// How a label renders its value.
enum class ViewType { form, list, tile, card, table, grid, cell };

// "ViewType." and the value's name.
QString toString(ViewType type);
