/*
 * Builds a sheet from reader output and cleans it in a fixed order. Rows are padded into one flat
 * array of m_rows times m_columns texts, texts are cleaned unless the reader already did so, then
 * trailing empty columns and trailing empty rows are cut, with the style rows kept in step. Every
 * step after padding reads a cell at offset row times m_columns plus column, so each row must stay
 * exactly m_columns long. The key index is built on the first index() call and cached in mutable
 * members.
 */
#include "spreadsheet/sheet.h"

#include "spreadsheet/cell_text_cleaner.h"
#include "spreadsheet/cell_text_cleaning.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// The outer list is taken by value so that each style row can be moved into the vector instead of
// copied.
Sheet::StyleRows styleRowsOf(QList<QList<Style>> rows)
{
    Sheet::StyleRows styleRows;
    styleRows.reserve(std::size_t(rows.size()));
    for (QList<Style> &row : rows)
        styleRows.push_back(std::move(row));
    return styleRows;
}

}  // namespace

Sheet::Sheet() = default;

Sheet::Sheet(QList<QStringList> data, QList<QList<Style>> style, Texts texts)
    : Sheet(SheetTexts::fromRows(std::move(data)), styleRowsOf(std::move(style)), texts)
{
}

Sheet::Sheet(SheetTexts data, StyleRows style, Texts texts)
    : m_style(std::move(style))
{
    doUpdate(std::move(data), texts);
}

QString Sheet::convertSpecialCharactersOnCell(const QString &text)
{
    return CellTextCleaning::cleaned(text);
}

QList<QStringList> Sheet::data() const
{
    QList<QStringList> rows;
    rows.reserve(m_rows);
    for (qsizetype r = 0; r < m_rows; ++r) {
        const std::span<const QString> texts = row(r);
        rows.append(QStringList(texts.begin(), texts.end()));
    }
    return rows;
}

QStringList Sheet::getRow(qsizetype position) const
{
    if (position < 0 || position >= m_rows)
        throw std::out_of_range("Row " + std::to_string(position) + " is outside the sheet of "
                                + std::to_string(m_rows) + " rows");
    const std::span<const QString> texts = row(position);
    return QStringList(texts.begin(), texts.end());
}

int Sheet::getColumnCount() const
{
    return m_rows == 0 ? 0 : int(m_columns);
}

QString Sheet::toString() const
{
    QString result;
    for (qsizetype r = 0; r < m_rows; ++r) {
        for (qsizetype c = 0; c < m_columns; ++c) {
            if (c > 0)
                result += QLatin1Char('\t');
            result += cell(r, c);
        }
        result += QLatin1Char('\n');
    }
    return result;
}

// Cleaning runs before the empty-column and empty-row scans, so those scans judge the cleaned
// texts. The index flag is reset last, so that index() rebuilds from the final grid.
void Sheet::doUpdate(SheetTexts data, Texts texts)
{
    doAdjustRowsToLength(std::move(data));
    doConvertSpecialCharacters(texts);
    doRemoveLastColumns(getEmptyLastColumns());
    doRemoveLastRows();
    m_indexed = false;
}

const Index &Sheet::index() const
{
    // The index is built on the first call only; later calls return the cached one until doUpdate
    // resets the flag.
    if (!m_indexed) {
        doUpdateIndex();
        m_indexed = true;
    }
    return m_index;
}

void Sheet::doAdjustRowsToLength(SheetTexts data)
{
    m_rows = data.rowCount();
    qsizetype length = 0;
    bool uniform = true;
    for (qsizetype r = 0; r < m_rows; ++r) {
        const qsizetype rowLength = data.rowLength(r);
        // Example: row lengths 3, 3, 2 make uniform false at the third row, and length ends as 3.
        uniform = uniform && (r == 0 || rowLength == length);
        length = std::max(length, rowLength);
    }
    m_columns = length;
    TextArray &cells = data.cells();
    // Drops the texts of a row that was begun but never ended, so the array holds only ended rows.
    cells.truncate(m_rows == 0 ? 0 : data.rowStart(m_rows - 1) + data.rowLength(m_rows - 1));
    if (uniform) {
        *m_cells = std::move(cells);  // the common case: every row as long as the first
    } else {
        TextArray even;
        even.reserve(m_rows * length);
        for (qsizetype r = 0; r < m_rows; ++r) {
            const qsizetype start = data.rowStart(r);
            const qsizetype rowLength = data.rowLength(r);
            for (qsizetype c = 0; c < rowLength; ++c)
                even.append(std::move(cells[start + c]));
            // Pads a short row with null texts. Rows of lengths 3 and 1 give the second row its 1
            // text followed by 2 nulls, 6 cells in all.
            even.appendNull(length - rowLength);
        }
        *m_cells = std::move(even);
    }
    m_cells->squeeze();  // what the readers reserved beyond the cells
    // Style rows are padded with default styles to at least the column count. Style rows past the
    // last text row stay until doRemoveLastRows cuts them.
    if (qsizetype(m_style.size()) < m_rows)
        m_style.resize(std::size_t(m_rows));
    const Style defaultStyle;
    for (qsizetype r = 0; r < m_rows; ++r) {
        if (m_style[std::size_t(r)].size() < length) {
            QList<Style> &styleRow = m_style[std::size_t(r)];
            styleRow.reserve(length);
            while (styleRow.size() < length)
                styleRow.append(defaultStyle);
        }
    }
}

void Sheet::doConvertSpecialCharacters(Texts texts)
{
    if (texts == Texts::Cleaned)
        return;
    CellTextCleaner cleaner;
    TextArray &cells = *m_cells;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // A cell is written only when the cleaner returns a replacement; otherwise its text is
        // left as it is.
        if (std::optional<QString> replacement = cleaner.replacementOf(cells[i]))
            cells[i] = std::move(*replacement);
    }
}

qsizetype Sheet::getEmptyLastColumns() const
{
    const qsizetype columns = m_columns;
    if (m_rows == 0 || columns == 0)
        return 0;
    // The last column that holds a text in some row decides.
    qsizetype lastFilled = -1;
    for (qsizetype r = 0; r < m_rows; ++r) {
        const std::span<const QString> texts = row(r);
        // Scans each row from the right, but only down to the rightmost filled column found so
        // far. With 5 columns and row 0 filled up to column 2, row 1 checks only columns 4 and 3.
        for (qsizetype c = columns - 1; c > lastFilled; --c) {
            if (!texts[c].isEmpty()) {
                lastFilled = c;
                break;
            }
        }
        // A row filled in the last column means no column can be removed, so the scan of later
        // rows stops here.
        if (lastFilled == columns - 1)
            return 0;
    }
    if (lastFilled < 0)
        return 0;  // every column empty: nothing is removed
    // Example: 5 columns with column 2 the rightmost filled one give 2 columns to remove.
    return columns - 1 - lastFilled;
}

void Sheet::doRemoveLastColumns(qsizetype count)
{
    if (count <= 0)
        return;
    // Each row moves towards the front, into room that the rows before it no longer need.
    const qsizetype kept = m_columns - count;
    TextArray &cells = *m_cells;
    for (qsizetype r = 0; r < m_rows; ++r) {
        // Each target index r*kept+c is at or before its source r*m_columns+c. Copying forward
        // therefore never overwrites a text before it is read. With 2 of 5 columns kept, row 1
        // moves from cells 5 and 6 to cells 2 and 3.
        for (qsizetype c = 0; c < kept; ++c)
            cells[r * kept + c] = std::move(cells[r * m_columns + c]);
    }
    cells.truncate(m_rows * kept);
    m_columns = kept;
    for (QList<Style> &styleRow : m_style)
        styleRow.resize(std::max<qsizetype>(0, styleRow.size() - count));
}

void Sheet::doRemoveLastRows()
{
    qsizetype last = m_rows - 1;
    // Walks up from the last row and stops at the first row that holds a non-empty text.
    for (; last >= 0; --last) {
        bool empty = true;
        for (const QString &text : row(last)) {
            if (!text.isEmpty()) {
                empty = false;
                break;
            }
        }
        if (!empty)
            break;
    }
    if (last < 0)
        return;  // every row empty: nothing is removed
    m_rows = last + 1;
    // The array is cut to the kept rows, and the style rows are cut to match them.
    m_cells->truncate(m_rows * m_columns);
    if (qsizetype(m_style.size()) > m_rows)
        m_style.resize(std::size_t(m_rows));
}

void Sheet::doUpdateIndex() const
{
    // Rebuilt from scratch. Rows are keyed by their first-column text, and columns by their
    // first-row text.
    m_index.clear();
    if (m_rows == 0 || m_columns == 0)
        return;
    m_index.rowKeys.reserve(m_rows);
    for (qsizetype r = 0; r < m_rows; ++r)
        m_index.rowKeys.insert(cell(r, 0), int(r));
    for (qsizetype c = 0; c < m_columns; ++c)
        m_index.columnKeys.insert(cell(0, c), int(c));
}
