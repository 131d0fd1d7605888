#pragma once

#include "spreadsheet/cell_style.h"
#include "spreadsheet/cell_value.h"
#include "spreadsheet/huge_pages.h"
#include "spreadsheet/sheet_texts.h"

#include <QList>

#include <cstdint>

// One decoded sheet: rows of typed values and a parallel grid of styles. A style entry is a
// position in `stylePalette` (or kNoStyle for an absent entry): a table has few distinct
// styles, and a small integer per cell keeps large sheets light.
class SpreadsheetTable {
public:
    static constexpr std::int32_t kNoStyle = -1;

    QList<QList<CellValue>> rows;
    // When the decoder was asked for texts (SpreadsheetDecoder::Keep::Texts): the cell texts of
    // each row, made as the row was decoded, in place of `rows`, which then stays empty.
    SheetTexts texts;
    HugePages::Vector<QList<std::int32_t>> styles;  // a row each
    QList<CellStyle> stylePalette;
    int maxRows = 0;  // rows up to and including the last row with a present value
    int maxCols = 0;  // longest row, counted up to and including its last present value

    // Rows decoded so far, kept as values or as texts.
    qsizetype rowCount() const { return rows.size() + texts.rowCount(); }
    // The style at that place, or nullptr when the entry is absent or outside the grid.
    const CellStyle *styleAt(qsizetype row, qsizetype column) const;
};
