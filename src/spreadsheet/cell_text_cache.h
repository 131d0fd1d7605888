#pragma once

#include "spreadsheet/cell_text_arena.h"
#include "spreadsheet/cell_value.h"

#include <QString>

#include <array>
#include <cstdint>

// The texts of cell values while a table is turned into a sheet. Small whole numbers and recently
// seen real numbers come from tables, so that a column of repeating quantities or prices shares
// one text per value (copies of a QString share their data) instead of allocating one per cell;
// the texts of other numbers are written into shared blocks. Texts are moved out of their values.
class CellTextCache {
public:
    QString take(CellValue &value);

private:
    static constexpr std::int64_t kSmallIntegers = 1024;
    static constexpr int kRealSlotBits = 10;

    struct RealSlot {
        std::uint64_t bits = 0;
        QString text;  // null while the slot is unused
    };

    QString realText(double number);

    CellTextArena m_arena;
    std::array<QString, kSmallIntegers> m_smallIntegers;
    std::array<RealSlot, 1 << kRealSlotBits> m_reals;
};
