#pragma once

#include "spreadsheet/ordered_map.h"
#include "spreadsheet/spreadsheet_budget.h"
#include "spreadsheet/spreadsheet_table.h"
#include "spreadsheet/value_texts.h"
#include "spreadsheet/zip_archive.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>

// A workbook saved with a password: its parts are encrypted, so it cannot be read.
class PasswordProtectedWorkbook : public std::runtime_error {
public:
    PasswordProtectedWorkbook() : std::runtime_error("The workbook is password-protected (encrypted)") {}
};

// The frame shared by the zip spreadsheet decoders: format recognition, the counting of filled
// rows and columns, table normalisation and the budget of cells, texts and sheets. A decoder does
// all its work in its constructor, from the archive it is given (and keeps no reference to it);
// afterwards `tables` is complete and every table normalised.
class SpreadsheetDecoder {
public:
    // What a table keeps of its rows: the decoded values, or straight away the texts that a sheet
    // makes of them (cleaned as a sheet cleans its cells). Texts spare a large table a grid of
    // values that would only be turned into texts afterwards.
    enum class Keep { Values, Texts };

    virtual ~SpreadsheetDecoder();

    // Opens the bytes as a zip archive and decodes them with the decoder of their format (found
    // from the content, not the file name). Throws std::runtime_error: not a zip archive,
    // "Spreadsheet format unsupported", a file past the budget, or a decoder's failure.
    static std::unique_ptr<SpreadsheetDecoder> decodeBytes(const QByteArray &bytes,
                                                           const SpreadsheetBudget &budget = SpreadsheetBudget(),
                                                           Keep keep = Keep::Values);

    const OrderedMap<QString, SpreadsheetTable> &tables() const { return m_tables; }
    OrderedMap<QString, SpreadsheetTable> &tables() { return m_tables; }

    static bool isEmptyRow(const QList<CellValue> &row);
    static bool isNotEmptyRow(const QList<CellValue> &row) { return !isEmptyRow(row); }
    static void countFilledColumn(SpreadsheetTable &table, const QList<CellValue> &row, const CellValue &value);
    // After the row was appended to the table: counts it as filled when it holds a value.
    static void countFilledRow(SpreadsheetTable &table, const QList<CellValue> &row);
    // Cuts or pads rows (of values or texts) and style rows to maxRows x maxCols.
    static void normalizeTable(SpreadsheetTable &table);

protected:
    SpreadsheetDecoder(const SpreadsheetBudget &budget, Keep keep);

    // Appends the row to the table `count` times, as values or as texts. The row's texts may be
    // taken; whether it holds a value can still be told afterwards.
    void appendRow(SpreadsheetTable &table, QList<CellValue> &row, qsizetype count = 1);

    // Checks the normalised size of a finished table against what is left of the limit.
    void checkNormalizedSize(const SpreadsheetTable &table, const QString &sheetName);

    OrderedMap<QString, SpreadsheetTable> m_tables;
    SpreadsheetBudget m_budget;

private:
    std::unique_ptr<ValueTexts> m_texts;  // with Keep::Texts
};
