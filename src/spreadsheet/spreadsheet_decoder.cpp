/*
 * Chooses the decoder for a zip spreadsheet and keeps the row bookkeeping that the ODS and XLSX
 * decoders share. Decoded rows go through appendRow, which stores them as values or, when texts
 * were asked for, as the texts ValueTexts makes of them. countFilledColumn and countFilledRow push
 * maxCols and maxRows out to the last present value, normalizeTable cuts the rows to that grid,
 * and checkNormalizedSize charges the grid to the budget.
 */
#include "spreadsheet/spreadsheet_decoder.h"

#include "spreadsheet/ods_decoder.h"
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/utf8.h"
#include "spreadsheet/xlsx_decoder.h"

#include <stdexcept>

namespace {

const char *const kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

}  // namespace

// m_texts exists only for Keep::Texts, and appendRow picks its path by whether it is null.
SpreadsheetDecoder::SpreadsheetDecoder(const SpreadsheetBudget &budget, Keep keep)
    : m_budget(budget), m_texts(keep == Keep::Texts ? std::make_unique<ValueTexts>() : nullptr)
{
}

SpreadsheetDecoder::~SpreadsheetDecoder() = default;

std::unique_ptr<SpreadsheetDecoder> SpreadsheetDecoder::decodeBytes(const QByteArray &bytes, const SpreadsheetBudget &budget,
                                                                    Keep keep)
{
    ZipArchive archive(bytes, SpreadsheetLimits::kMaxInflatedBytes);
    // A mimetype entry settles the format on its own: unless it is exactly the ODS type, the file
    // is refused even when it also holds xl/workbook.xml.
    if (archive.hasEntry("mimetype")) {
        const QByteArray mime = archive.read("mimetype", SpreadsheetLimits::kMaxWholePartBytes);
        if (!Utf8::isValid(mime) || mime != kOdsMimeType)
            throw std::runtime_error("Spreadsheet format unsupported");
        return std::make_unique<OdsDecoder>(archive, budget, keep);
    }
    if (archive.hasEntry("xl/workbook.xml"))
        return std::make_unique<XlsxDecoder>(archive, budget, keep);
    throw std::runtime_error("Spreadsheet format unsupported");
}

bool SpreadsheetDecoder::isEmptyRow(const QList<CellValue> &row)
{
    for (const CellValue &value : row) {
        if (value.isPresent())
            return false;
    }
    return true;
}

void SpreadsheetDecoder::countFilledColumn(SpreadsheetTable &table, const QList<CellValue> &row,
                                           const CellValue &value)
{
    // This takes the row's current size, so it is called once the value is in the row. A present
    // value as the third cell makes maxCols at least 3.
    if (value.isPresent() && row.size() > table.maxCols)
        table.maxCols = int(row.size());
}

void SpreadsheetDecoder::countFilledRow(SpreadsheetTable &table, const QList<CellValue> &row)
{
    // rowCount() already includes this row, so a filled fifth row makes maxRows 5.
    if (isNotEmptyRow(row) && table.rowCount() > table.maxRows)
        table.maxRows = int(table.rowCount());
}

void SpreadsheetDecoder::appendRow(SpreadsheetTable &table, QList<CellValue> &row, qsizetype count)
{
    if (count <= 0)
        return;
    if (!m_texts) {
        table.rows.insert(table.rows.size(), count, row);  // copies share their data
        return;
    }
    // The first copy takes the row's texts, and every further copy repeats the cells just appended
    // from `start`.
    SheetTexts &texts = table.texts;
    const qsizetype start = texts.cells().size();
    for (CellValue &value : row)
        texts.append(m_texts->take(value));
    texts.endRow();
    for (qsizetype k = 1; k < count; ++k) {
        for (qsizetype c = 0; c < row.size(); ++c)
            texts.append(texts.cells()[start + c]);
        texts.endRow();
    }
}

void SpreadsheetDecoder::normalizeTable(SpreadsheetTable &table)
{
    const qsizetype rows = table.maxRows;
    const qsizetype cols = table.maxCols;
    table.texts.normalize(rows, cols);
    // Rows are cut, never added. With a 2 x 3 grid, rows of 5, 1 and 0 values become two rows of
    // 3.
    if (table.rows.size() > rows)
        table.rows.resize(rows);
    for (QList<CellValue> &row : table.rows) {
        if (row.size() != cols)
            row.resize(cols);
    }
    if (qsizetype(table.styles.size()) > rows)
        table.styles.resize(std::size_t(rows));
    for (QList<std::int32_t> &row : table.styles) {
        if (row.size() > cols)
            row.resize(cols);
        else if (row.size() < cols)
            row.insert(row.size(), cols - row.size(), SpreadsheetTable::kNoStyle);
    }
}

void SpreadsheetDecoder::checkNormalizedSize(const SpreadsheetTable &table, const QString &sheetName)
{
    m_budget.checkGrid(table.maxRows, table.maxCols, sheetName);
}
