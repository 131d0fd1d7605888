#pragma once

#include "spreadsheet/spreadsheet_limits.h"

#include <QString>

#include <cstdint>

// What one read of a file may still build: cells, characters of texts and sheets. Every reader
// spends from one budget while it builds, so that a file past a limit fails with a clear message
// (std::runtime_error) as soon as it passes it, before the memory is spent.
class SpreadsheetBudget {
public:
    explicit SpreadsheetBudget(std::int64_t maxCells = SpreadsheetLimits::kMaxCells,
                      std::int64_t maxTextCharacters = SpreadsheetLimits::kMaxTextCharacters,
                      std::int64_t maxSheets = SpreadsheetLimits::kMaxSheets);

    std::int64_t maxCells() const { return m_maxCells; }
    std::int64_t cellsLeft() const { return m_maxCells - m_cells; }
    std::int64_t textCharactersLeft() const { return m_maxTextCharacters - m_textCharacters; }

    // Cells about to be laid out in the sheet of that name; a negative count is too many.
    void spendCells(std::int64_t count, const QString &sheetName)
    {
        // Checked before adding: a hostile count must not overflow the running total.
        if (count < 0 || count > m_maxCells - m_cells)
            failCells(sheetName);
        m_cells += count;
    }
    // The normalised grid of a finished sheet, counted against the same limit on its own.
    void checkGrid(std::int64_t rows, std::int64_t columns, const QString &sheetName);
    // Characters of a text about to be kept.
    void spendText(std::int64_t characters)
    {
        if (characters > textCharactersLeft())
            failText();
        m_textCharacters += characters;
    }
    // Bytes of UTF-8 text gathered so far for one text: fails once they are sure to make more
    // characters than are left (a UTF-16 unit takes at most three bytes).
    void checkTextBytes(std::int64_t bytes) const
    {
        if (bytes > 3 * textCharactersLeft())
            failText();
    }
    // One more sheet.
    void spendSheet();

private:
    [[noreturn]] void failCells(const QString &sheetName) const;
    [[noreturn]] void failText() const;

    std::int64_t m_maxCells;
    std::int64_t m_maxTextCharacters;
    std::int64_t m_maxSheets;
    std::int64_t m_cells = 0;
    std::int64_t m_gridCells = 0;
    std::int64_t m_textCharacters = 0;
    std::int64_t m_sheets = 0;
};
