#pragma once

#include "spreadsheet/ordered_map.h"
#include "spreadsheet/spreadsheet_budget.h"
#include "spreadsheet/spreadsheet_table.h"
#include "spreadsheet/zip_archive.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

// The frame shared by the zip spreadsheet decoders: format recognition, the counting of filled
// rows and columns, table normalisation and the budget of cells, texts and sheets. A decoder does
// all its work in its constructor, from the archive it is given (and keeps no reference to it);
// afterwards `tables` is complete and every table normalised.
class SpreadsheetDecoder {
public:
    virtual ~SpreadsheetDecoder();

    // Opens the bytes as a zip archive and decodes them with the decoder of their format (found
    // from the content, not the file name). Throws std::runtime_error: not a zip archive,
    // "Spreadsheet format unsupported", a file past the budget, or a decoder's failure.
    static std::unique_ptr<SpreadsheetDecoder> decodeBytes(const QByteArray &bytes,
                                                           const SpreadsheetBudget &budget = SpreadsheetBudget());

    const OrderedMap<QString, SpreadsheetTable> &tables() const { return m_tables; }
    OrderedMap<QString, SpreadsheetTable> &tables() { return m_tables; }

    static bool isEmptyRow(const QList<CellValue> &row);
    static bool isNotEmptyRow(const QList<CellValue> &row) { return !isEmptyRow(row); }
    static void countFilledColumn(SpreadsheetTable &table, const QList<CellValue> &row, const CellValue &value);
    static void countFilledRow(SpreadsheetTable &table, const QList<CellValue> &row);
    // Cuts or pads rows and style rows to maxRows x maxCols.
    static void normalizeTable(SpreadsheetTable &table);

protected:
    explicit SpreadsheetDecoder(const SpreadsheetBudget &budget);

    // Checks the normalised size of a finished table against what is left of the limit.
    void checkNormalizedSize(const SpreadsheetTable &table, const QString &sheetName);

    OrderedMap<QString, SpreadsheetTable> m_tables;
    SpreadsheetBudget m_budget;
};
