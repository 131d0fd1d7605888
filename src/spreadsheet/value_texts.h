#pragma once

#include "spreadsheet/cell_text_cache.h"
#include "spreadsheet/cell_text_cleaner.h"
#include "spreadsheet/cell_value.h"

#include <QString>

// The cell text that a sheet makes of a decoded value, cleaned as a sheet cleans its cells: a
// text is moved out of its value and cleaned (cells that share one text share its cleaned form),
// any other value written as text (CellTextCache). One for every table of a workbook.
class ValueTexts {
public:
    QString take(CellValue &value)
    {
        // Only texts can need cleaning; those of numbers and flags never do.
        if (!value.isText())
            return m_cache.take(value);
        QString text = value.takeText();
        if (std::optional<QString> replacement = m_cleaner.replacementOf(text))
            return std::move(*replacement);
        return text;
    }

private:
    CellTextCache m_cache;
    CellTextCleaner m_cleaner;
};
