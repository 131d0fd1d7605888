/*
 * Counts what one read of a file spends against limits on cells, text characters and sheets. When
 * a limit is passed, it throws std::runtime_error with a message naming that limit. Grid cells and
 * sheets add up across calls on the same budget.
 */
#include "spreadsheet/spreadsheet_budget.h"

#include <stdexcept>
#include <string>

SpreadsheetBudget::SpreadsheetBudget(std::int64_t maxCells, std::int64_t maxTextCharacters, std::int64_t maxSheets)
    : m_maxCells(maxCells), m_maxTextCharacters(maxTextCharacters), m_maxSheets(maxSheets)
{
}

void SpreadsheetBudget::failCells(const QString &sheetName) const
{
    throw std::runtime_error("The sheet '" + sheetName.toStdString() + "' is too large: the file holds more than "
                             + std::to_string(m_maxCells) + " cells");
}

void SpreadsheetBudget::checkGrid(std::int64_t rows, std::int64_t columns, const QString &sheetName)
{
    // Dividing first keeps rows*columns from ever being computed when it could pass m_maxCells.
    // With 100 cells allowed, 4 rows of 30 fail because 4 is more than 100/30, which is 3. The
    // second test charges the grid against the cells already granted to earlier grids.
    const bool tooMany = rows > 0 && columns > 0 && (rows > m_maxCells / columns || rows * columns > m_maxCells - m_gridCells);
    if (tooMany)
        throw std::runtime_error("The sheet '" + sheetName.toStdString() + "' is too large: " + std::to_string(rows)
                                 + " rows of " + std::to_string(columns) + " columns; a file may hold at most "
                                 + std::to_string(m_maxCells) + " cells");
    m_gridCells += rows * columns;
}

void SpreadsheetBudget::failText() const
{
    throw std::runtime_error("The file is too large: its texts hold more than " + std::to_string(m_maxTextCharacters)
                             + " characters");
}

void SpreadsheetBudget::spendSheet()
{
    // The check comes before the count: with a limit of 3, the fourth call throws.
    if (m_sheets >= m_maxSheets)
        throw std::runtime_error("The file is too large: it holds more than " + std::to_string(m_maxSheets) + " sheets");
    ++m_sheets;
}
