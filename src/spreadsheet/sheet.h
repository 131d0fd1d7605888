#pragma once

#include "spreadsheet/huge_pages.h"
#include "spreadsheet/index.h"
#include "spreadsheet/sheet_texts.h"
#include "spreadsheet/style.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>

// One sheet: a grid of cell texts and a parallel grid of styles. Constructing a sheet cleans it:
// rows padded to one length, cell texts cleaned (CellTextCleaning: line feed -> "&hrt", tab ->
// "&tab;", trimmed, blank runs collapsed, one leading soft hyphen dropped), trailing empty columns
// and rows removed; the index is built when it is first asked for. The grids are taken over
// (moved in) and changed in place. The texts are kept row after row in one array (every row has
// the column count), so a row is a view into that array.
class Sheet {
public:
    // Whether the texts are to be cleaned here (cells may share one text, a shared string or a
    // repeated cell, which is then cleaned once for all of them), or come cleaned already, as a
    // reader that cleans each text as it makes it gives them.
    enum class Texts { ToClean, Cleaned };
    // The styles, a row of them for each row of texts (rows styled alike may share one list).
    using StyleRows = HugePages::Vector<QList<Style>>;

    Sheet();
    explicit Sheet(QList<QStringList> data, QList<QList<Style>> style = {}, Texts texts = Texts::ToClean);
    Sheet(SheetTexts data, StyleRows style, Texts texts);

    // The texts as a list of rows, copied out. Readers of a large sheet go through row() or
    // cell() instead, which copy nothing.
    QList<QStringList> data() const;
    // The row's texts; valid while the sheet lives and is not assigned to. Unchecked, like cell().
    std::span<const QString> row(qsizetype position) const { return m_cells->span(position * m_columns, m_columns); }
    const QString &cell(qsizetype row, qsizetype column) const { return (*m_cells)[row * m_columns + column]; }
    const StyleRows &style() const { return m_style; }
    // Built on first use: most readers of a sheet never look at it.
    const Index &index() const;

    // A copy of the row's texts; throws std::out_of_range for a position outside the sheet.
    QStringList getRow(qsizetype position) const;
    int getColumnCount() const;
    bool isEmpty() const { return m_rows == 0; }
    int rowCount() const { return int(m_rows); }
    QString toString() const;

    // The cleaned form of one cell text.
    static QString convertSpecialCharactersOnCell(const QString &text);

private:
    void doUpdate(SheetTexts data, Texts texts);
    void doAdjustRowsToLength(SheetTexts data);
    void doConvertSpecialCharacters(Texts texts);
    qsizetype getEmptyLastColumns() const;
    void doRemoveLastColumns(qsizetype count);
    void doRemoveLastRows();
    void doUpdateIndex() const;

    // Row after row, m_columns each. Copies of a sheet share them; they are changed only while
    // the sheet is made.
    std::shared_ptr<TextArray> m_cells = std::make_shared<TextArray>();
    qsizetype m_rows = 0;
    qsizetype m_columns = 0;
    StyleRows m_style;
    mutable Index m_index;
    mutable bool m_indexed = false;
};
