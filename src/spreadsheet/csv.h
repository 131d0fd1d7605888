#pragma once

#include "spreadsheet/cell_text_arena.h"
#include "spreadsheet/sheet_texts.h"

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>

class SpreadsheetBudget;

// The row grammar of delimited text: fields separated by one character, optionally enclosed in a
// quote character (a doubled quote inside stands for one quote), with rows that may continue over
// several lines when `multiline` is on. Hand-written so that a read is linear in the file size,
// also for a quoted field that never closes.
class CSV {
public:
    CSV(QChar separator, QChar quote, bool multiline);

    static CSV comma();      // ",", double quote, multi-line
    static CSV semicolon();  // ";", double quote, multi-line (exports of Dutch spreadsheet programs)
    static CSV tab();        // tab, the escape character as quote (a double quote is plain text)

    QChar separator() const { return m_separator; }
    QChar quote() const { return m_quote; }
    bool multiline() const { return m_multiline; }

    // The rows of the lines. Throws std::runtime_error "Invalid row!" or
    // "incomplete or invalid last row".
    QList<QStringList> parseLines(const QList<QStringView> &lines) const;
    // The rows of a whole text, its lines split as splitLines does, as they are read (no list of
    // lines is kept).
    QList<QStringList> parseText(QStringView text) const;
    // What parseText would build, only counted: the same failures, nothing kept. Every row is
    // spent from the budget as the cells of the sheet "Sheet1" (a row without fields as one) and
    // every field as characters, so a text past a limit fails as soon as it passes it. Gives the
    // number of fields of the first row (-1 when there is no row) and the grid's size.
    struct Count {
        qsizetype firstRowFields = -1;
        std::int64_t rows = 0;
        std::int64_t longestRow = 0;
    };
    Count countText(QStringView text, SpreadsheetBudget &budget) const;
    // At least as many cells as countText spends for the text: a field needs a separator or a
    // row, a row a line.
    std::int64_t cellBound(QStringView text) const;

    // The same three for valid UTF-8 (Utf8::checkedText), decoded a line at a time as it is read,
    // so that a large file is never held in UTF-16 as a whole besides its cells. The fields as
    // read, or cleaned as a sheet cleans its cells (CellTextCleaning) while they are copied.
    enum class FieldText { AsRead, Cleaned };
    SheetTexts parseUtf8(QByteArrayView text, FieldText fieldText = FieldText::AsRead) const;
    Count countUtf8(QByteArrayView text, SpreadsheetBudget &budget) const;
    std::int64_t cellBoundUtf8(QByteArrayView text) const;

    // The fields of one row text, or nothing when it ends inside a quoted field.
    // Throws std::runtime_error "Invalid row!".
    std::optional<QStringList> parseIncompleteRow(QStringView text) const;

    // Splits at LF, CR LF and lone CR; a terminator at the very end adds no empty line.
    static QList<QStringView> splitLines(QStringView text);

private:
    enum class Outcome { Complete, Incomplete, NeverCompletes };
    struct RowState {
        qsizetype count = 0;         // fields of the row so far
        qsizetype pos = 0;           // start of the unparsed rest
        qsizetype quoteStart = -1;   // an open quoted field, when >= 0
        qsizetype scanPos = 0;       // where the scan of that field goes on
    };
    // What becomes of the rows: built, or only counted and spent from a budget.
    struct Sink {
        SpreadsheetBudget *budget = nullptr;
        SheetTexts rows;
        CellTextArena texts;        // the fields' texts
        FieldText fieldText = FieldText::AsRead;
        std::u16string scratch;     // a quoted field with doubled quotes, unquoted
        Count count;
    };

    Outcome scan(QStringView text, RowState &state, Sink &sink) const;
    void addField(RowState &state, Sink &sink, QStringView raw, bool quoted) const;
    void addRow(RowState &state, Sink &sink) const;
    template <typename NextLine>
    void parse(NextLine &&nextLine, Sink &sink) const;
    template <typename NextLine>
    SheetTexts rowsOf(NextLine &&nextLine, FieldText fieldText, qsizetype cellsHint = 0) const;
    template <typename NextLine>
    Count countOf(NextLine &&nextLine, SpreadsheetBudget &budget) const;
    QStringView unquoted(QStringView inner, std::u16string &scratch) const;
    qsizetype unquotedLength(QStringView inner) const;

    QChar m_separator;
    QChar m_quote;
    bool m_multiline;
};
