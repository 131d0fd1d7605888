/*
 * Empties both key maps, leaving no row or column positions behind.
 */
#include "spreadsheet/index.h"

void Index::clear()
{
    rowKeys.clear();
    columnKeys.clear();
}
