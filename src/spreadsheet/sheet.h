#pragma once

#include "spreadsheet/index.h"
#include "spreadsheet/style.h"

#include <QList>
#include <QString>
#include <QStringList>

// One sheet: a grid of cell texts and a parallel grid of styles. Constructing a sheet cleans it:
// rows padded to one length, cell texts cleaned (CellTextCleaning: line feed -> "&hrt", tab ->
// "&tab;", trimmed, blank runs collapsed, one leading soft hyphen dropped), trailing empty columns
// and rows removed, then the index is built. The grids are taken over (moved in) and changed in
// place.
class Sheet {
public:
    // Whether the texts are to be cleaned here (cells may share one text, a shared string or a
    // repeated cell, which is then cleaned once for all of them), or come cleaned already, as a
    // reader that cleans each text as it makes it gives them.
    enum class Texts { ToClean, Cleaned };

    Sheet();
    explicit Sheet(QList<QStringList> data, QList<QList<Style>> style = {}, Texts texts = Texts::ToClean);

    const QList<QStringList> &data() const { return m_data; }
    const QList<QList<Style>> &style() const { return m_style; }
    // Built on first use: most readers of a sheet never look at it.
    const Index &index() const;

    // A copy of the row's texts; throws std::out_of_range for a position outside the sheet.
    QStringList getRow(qsizetype position) const;
    int getColumnCount() const;
    bool isEmpty() const { return m_data.isEmpty(); }
    int rowCount() const { return int(m_data.size()); }
    QString toString() const;

    // The cleaned form of one cell text.
    static QString convertSpecialCharactersOnCell(const QString &text);

private:
    void doUpdate(Texts texts);
    void doAdjustRowsToLength();
    void doConvertSpecialCharacters(Texts texts);
    qsizetype getEmptyLastColumns() const;
    void doRemoveLastColumns(qsizetype count);
    void doRemoveLastRows();
    void doUpdateIndex() const;

    QList<QStringList> m_data;
    QList<QList<Style>> m_style;
    mutable Index m_index;
    mutable bool m_indexed = false;
};
