#pragma once

#include "spreadsheet/huge_pages.h"
#include "spreadsheet/text_array.h"

#include <QList>
#include <QString>
#include <QStringList>

// The cell texts of a sheet as a reader builds them: row after row in one array, with where each
// row ends. One array for the whole sheet instead of a list per row spares a large sheet a
// hundred thousand allocations, and lets its cells lie in one piece of memory. Rows may differ in
// length; the sheet evens them out.
class SheetTexts {
public:
    // Room for about that many cells and rows.
    void reserve(qsizetype cells, qsizetype rows);

    void append(QString text) { m_cells.append(std::move(text)); }
    void endRow() { m_rowEnds.push_back(m_cells.size()); }

    qsizetype rowCount() const { return qsizetype(m_rowEnds.size()); }
    qsizetype rowStart(qsizetype row) const { return row == 0 ? 0 : m_rowEnds.at(std::size_t(row - 1)); }
    qsizetype rowLength(qsizetype row) const { return m_rowEnds.at(std::size_t(row)) - rowStart(row); }
    // The cells of the rows ended so far, and of a row begun after the last end.
    TextArray &cells() { return m_cells; }
    const TextArray &cells() const { return m_cells; }

    // Cuts the rows to at most `rows`, and cuts or pads each to exactly `columns` cells (with
    // null texts). Rows not ended are dropped.
    void normalize(qsizetype rows, qsizetype columns);

    static SheetTexts fromRows(QList<QStringList> rows);
    // The texts of the rows ended so far, a list per row.
    QList<QStringList> toRows() const;
    // The texts after the last row's end: the fields of a row not ended.
    QStringList openRow() const;

private:
    QStringList textsOf(qsizetype from, qsizetype count) const;

    TextArray m_cells;
    HugePages::Vector<qsizetype> m_rowEnds;
};
