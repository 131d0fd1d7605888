#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The cell texts of a sheet as a reader builds them: row after row in one list, with where each
// row ends. One list for the whole sheet instead of one per row spares a large sheet a hundred
// thousand allocations, and lets its cells lie in one piece of memory. Rows may differ in
// length; the sheet evens them out.
class SheetTexts {
public:
    // Room for about that many cells and rows; the cells' room is advised to take huge pages.
    void reserve(qsizetype cells, qsizetype rows);

    void append(QString text)
    {
        if (m_cells.size() == m_cells.capacity())
            grow();
        m_cells.append(std::move(text));
    }
    void endRow() { m_rowEnds.append(m_cells.size()); }

    qsizetype rowCount() const { return m_rowEnds.size(); }
    qsizetype rowStart(qsizetype row) const { return row == 0 ? 0 : m_rowEnds.at(row - 1); }
    qsizetype rowLength(qsizetype row) const { return m_rowEnds.at(row) - rowStart(row); }
    // The cells of the rows ended so far, and of a row begun after the last end.
    QList<QString> &cells() { return m_cells; }
    const QList<QString> &cells() const { return m_cells; }

    static SheetTexts fromRows(QList<QStringList> rows);
    // The texts of the rows ended so far, a list per row.
    QList<QStringList> toRows() const;
    // The texts after the last row's end: the fields of a row not ended.
    QStringList openRow() const;

private:
    void grow();

    QList<QString> m_cells;
    QList<qsizetype> m_rowEnds;
};
