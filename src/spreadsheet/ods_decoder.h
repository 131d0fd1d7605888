#pragma once

#include "spreadsheet/spreadsheet_decoder.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <string_view>

// Decodes an OpenDocument spreadsheet from its "content.xml": the cell styles defined there (their
// background colour) and every table, expanding repeated rows and cells. Trailing rows and cells
// without a value are dropped before they are expanded, so the huge repeat counts that close
// every real sheet cost nothing; the cells of a repeat share one value (and one text). The part is
// streamed through a window of fixed size, never held whole or as a tree.
class OdsDecoder : public SpreadsheetDecoder {
public:
    explicit OdsDecoder(ZipArchive &archive, const SpreadsheetBudget &budget = SpreadsheetBudget(), Keep keep = Keep::Values);

    const QHash<QString, CellStyle> &cellStyles() const { return m_cellStyles; }

    // "2023-01-15" -> "2023-01-15T00:00:00.000"; a value with a zone is converted to UTC and ends
    // in "Z". Throws std::runtime_error for a text that is no ISO 8601 date.
    static QString dateText(std::string_view iso);
    // "PT12H30M00S" -> "12:30:00".
    static QString timeText(std::string_view duration);

private:
    void parseContent(ZipArchive &archive);

    QHash<QString, CellStyle> m_cellStyles;
};
