#include "spreadsheet/spreadsheet_decoder.h"

#include "spreadsheet/ods_decoder.h"
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/utf8.h"
#include "spreadsheet/xlsx_decoder.h"

#include <stdexcept>

namespace {

const char *const kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

}  // namespace

SpreadsheetDecoder::SpreadsheetDecoder() = default;

SpreadsheetDecoder::~SpreadsheetDecoder() = default;

std::unique_ptr<SpreadsheetDecoder> SpreadsheetDecoder::decodeBytes(const QByteArray &bytes)
{
    ZipArchive archive(bytes, SpreadsheetLimits::kMaxInflatedBytes);
    if (archive.hasEntry("mimetype")) {
        const QByteArray mime = archive.read("mimetype");
        if (!Utf8::isValid(mime) || mime != kOdsMimeType)
            throw std::runtime_error("Spreadsheet format unsupported");
        return std::make_unique<OdsDecoder>(archive);
    }
    if (archive.hasEntry("xl/workbook.xml"))
        return std::make_unique<XlsxDecoder>(archive);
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

void SpreadsheetDecoder::spendCells(std::int64_t count, const QString &sheetName)
{
    // Checked before adding: a hostile count must not overflow the running total.
    if (count < 0 || count > SpreadsheetLimits::kMaxCells - m_builtCells)
        throw std::runtime_error("The sheet '" + sheetName.toStdString() + "' is too large: the file holds more than "
                                 + std::to_string(SpreadsheetLimits::kMaxCells) + " cells");
    m_builtCells += count;
}

void SpreadsheetDecoder::checkNormalizedSize(const SpreadsheetTable &table, const QString &sheetName)
{
    const std::int64_t cells = std::int64_t(table.maxRows) * std::int64_t(table.maxCols);
    m_normalizedCells += cells;
    if (m_normalizedCells > SpreadsheetLimits::kMaxCells)
        throw std::runtime_error("The sheet '" + sheetName.toStdString() + "' is too large: "
                                 + std::to_string(table.maxRows) + " rows of " + std::to_string(table.maxCols)
                                 + " columns; a file may hold at most " + std::to_string(SpreadsheetLimits::kMaxCells)
                                 + " cells");
}

QByteArray SpreadsheetDecoder::readPart(ZipArchive &archive, const char *path, qsizetype &textStart)
{
    QByteArray bytes = archive.read(path);
    if (!Utf8::isValid(bytes))
        throw std::runtime_error(std::string("The part ") + path + " is not valid UTF-8");
    textStart = Utf8::bomLength(bytes);
    return bytes;
}
