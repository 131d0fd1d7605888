/*
 * Looks up a cell's style through its palette index and gives nullptr for a place outside the
 * style grid or for an id outside the palette, kNoStyle included.
 */
#include "spreadsheet/spreadsheet_table.h"

const CellStyle *SpreadsheetTable::styleAt(qsizetype row, qsizetype column) const
{
    if (row < 0 || row >= qsizetype(styles.size()))
        return nullptr;
    const QList<std::int32_t> &styleRow = styles[std::size_t(row)];
    if (column < 0 || column >= styleRow.size())
        return nullptr;
    const std::int32_t id = styleRow.at(column);
    if (id < 0 || id >= stylePalette.size())
        return nullptr;
    return &stylePalette.at(id);
}
