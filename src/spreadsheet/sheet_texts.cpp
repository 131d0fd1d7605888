/*
 * Fills and reshapes the flat cell array of SheetTexts, and copies texts out of it. Each entry of
 * m_rowEnds is the end offset of an ended row, and any cells after the last end form a row still
 * open.
 */
#include "spreadsheet/sheet_texts.h"

#include <algorithm>

void SheetTexts::reserve(qsizetype cells, qsizetype rows)
{
    m_cells.reserve(cells);
    // Never reserves room for fewer row ends than the rows already ended.
    m_rowEnds.reserve(std::size_t(std::max(rows, rowCount())));
}

void SheetTexts::normalize(qsizetype rows, qsizetype columns)
{
    if (rowCount() > rows)
        m_rowEnds.resize(std::size_t(rows));
    bool uniform = true;
    for (qsizetype r = 0; r < rowCount() && uniform; ++r)
        uniform = rowLength(r) == columns;
    if (uniform) {
        // When all rows already have the column count, cutting the array is enough; this also
        // drops the texts of an open row.
        m_cells.truncate(rowCount() * columns);
        return;
    }
    SheetTexts normal;
    normal.reserve(rowCount() * columns, rowCount());
    for (qsizetype r = 0; r < rowCount(); ++r) {
        const qsizetype start = rowStart(r);
        const qsizetype kept = std::min(rowLength(r), columns);
        for (qsizetype c = 0; c < kept; ++c)
            normal.append(std::move(m_cells[start + c]));
        // Example: with columns 2, a row of 3 texts keeps 2, and a row of 1 keeps 1 and gains 1
        // null.
        normal.m_cells.appendNull(columns - kept);
        normal.endRow();
    }
    *this = std::move(normal);
}

SheetTexts SheetTexts::fromRows(QList<QStringList> rows)
{
    SheetTexts texts;
    qsizetype cells = 0;
    // Counts all cells first, so the array is reserved once before any text is moved in.
    for (const QStringList &row : std::as_const(rows))
        cells += row.size();
    texts.reserve(cells, rows.size());
    for (QStringList &row : rows) {
        for (QString &text : row)
            texts.append(std::move(text));
        texts.endRow();
    }
    return texts;
}

QStringList SheetTexts::textsOf(qsizetype from, qsizetype count) const
{
    const std::span<const QString> texts = m_cells.span(from, count);
    return QStringList(texts.begin(), texts.end());
}

QList<QStringList> SheetTexts::toRows() const
{
    QList<QStringList> rows;
    rows.reserve(rowCount());
    for (qsizetype r = 0; r < rowCount(); ++r)
        rows.append(textsOf(rowStart(r), rowLength(r)));
    return rows;
}

QStringList SheetTexts::openRow() const
{
    // An open row starts where the last ended row ends, or at 0 when no row has ended.
    const qsizetype start = m_rowEnds.empty() ? 0 : m_rowEnds.back();
    return textsOf(start, m_cells.size() - start);
}
