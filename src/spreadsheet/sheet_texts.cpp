#include "spreadsheet/sheet_texts.h"

#include "spreadsheet/huge_pages.h"

#include <algorithm>

void SheetTexts::reserve(qsizetype cells, qsizetype rows)
{
    HugePages::reserve(m_cells, std::max(cells, m_cells.size()));
    m_rowEnds.reserve(std::max(rows, m_rowEnds.size()));
}

void SheetTexts::grow()
{
    HugePages::reserve(m_cells, std::max<qsizetype>(2 * m_cells.capacity(), 256));
}

SheetTexts SheetTexts::fromRows(QList<QStringList> rows)
{
    SheetTexts texts;
    qsizetype cells = 0;
    for (const QStringList &row : std::as_const(rows))
        cells += row.size();
    texts.reserve(cells, rows.size());
    for (QStringList &row : rows) {
        for (QString &text : row)
            texts.m_cells.append(std::move(text));
        texts.endRow();
    }
    return texts;
}

QList<QStringList> SheetTexts::toRows() const
{
    QList<QStringList> rows;
    rows.reserve(rowCount());
    for (qsizetype r = 0; r < rowCount(); ++r)
        rows.append(m_cells.mid(rowStart(r), rowLength(r)));
    return rows;
}

QStringList SheetTexts::openRow() const
{
    const qsizetype start = m_rowEnds.isEmpty() ? 0 : m_rowEnds.last();
    return m_cells.mid(start);
}
