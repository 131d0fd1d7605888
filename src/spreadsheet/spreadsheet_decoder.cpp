#include "spreadsheet/spreadsheet_decoder.h"

#include "spreadsheet/ods_decoder.h"
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/utf8.h"
#include "spreadsheet/xlsx_decoder.h"

#include <stdexcept>

namespace {

const char *const kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

}  // namespace

SpreadsheetDecoder::SpreadsheetDecoder(const SpreadsheetBudget &budget) : m_budget(budget) {}

SpreadsheetDecoder::~SpreadsheetDecoder() = default;

std::unique_ptr<SpreadsheetDecoder> SpreadsheetDecoder::decodeBytes(const QByteArray &bytes, const SpreadsheetBudget &budget)
{
    ZipArchive archive(bytes, SpreadsheetLimits::kMaxInflatedBytes);
    if (archive.hasEntry("mimetype")) {
        const QByteArray mime = archive.read("mimetype", SpreadsheetLimits::kMaxWholePartBytes);
        if (!Utf8::isValid(mime) || mime != kOdsMimeType)
            throw std::runtime_error("Spreadsheet format unsupported");
        return std::make_unique<OdsDecoder>(archive, budget);
    }
    if (archive.hasEntry("xl/workbook.xml"))
        return std::make_unique<XlsxDecoder>(archive, budget);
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
    if (value.isPresent() && row.size() > table.maxCols)
        table.maxCols = int(row.size());
}

void SpreadsheetDecoder::countFilledRow(SpreadsheetTable &table, const QList<CellValue> &row)
{
    if (isNotEmptyRow(row) && table.rows.size() > table.maxRows)
        table.maxRows = int(table.rows.size());
}

void SpreadsheetDecoder::normalizeTable(SpreadsheetTable &table)
{
    const qsizetype rows = table.maxRows;
    const qsizetype cols = table.maxCols;
    if (table.rows.size() > rows)
        table.rows.resize(rows);
    for (QList<CellValue> &row : table.rows) {
        if (row.size() != cols)
            row.resize(cols);
    }
    if (table.styles.size() > rows)
        table.styles.resize(rows);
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
