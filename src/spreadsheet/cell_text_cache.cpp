/*
 * Turns cell values into texts while a sheet is built. Whole numbers from 0 to 1023 come from a
 * table that is filled on first use. Real numbers come from 1024 slots keyed by their bits. Other
 * numbers are written into the arena, and text values are moved out.
 */
#include "spreadsheet/cell_text_cache.h"

#include "foundation/text/real_number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

QString CellTextCache::realText(double number)
{
    // NaN, the infinities and zero are texts of their own that cost no allocation.
    if (!std::isfinite(number) || number == 0)
        return doubleToString(number);
    char text[kDoubleTextCapacity];
    // The arena copies the written characters, so this stack buffer may go when the call returns.
    return m_arena.addLatin1(std::string_view(text, size_t(writeDoubleText(number, text))));
}

QString CellTextCache::take(CellValue &value)
{
    if (value.isInteger()) {
        const std::int64_t number = value.integer();
        if (number >= 0 && number < kSmallIntegers) {
            QString &text = m_smallIntegers[size_t(number)];
            // A null entry is still unfilled, because toText never gives null for a whole number.
            if (text.isNull())
                text = value.toText();
            return text;
        }
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, number);
        return m_arena.addLatin1(std::string_view(digits, size_t(written.ptr - digits)));
    }
    if (value.isReal()) {
        const double number = value.real();
        std::uint64_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        // The top ten bits of the multiplied bits pick the slot. A different number landing in the
        // same slot replaces its text.
        RealSlot &slot = m_reals[size_t((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRealSlotBits))];
        if (slot.text.isNull() || slot.bits != bits) {
            slot.bits = bits;
            slot.text = realText(number);
        }
        return slot.text;
    }
    return value.takeText();
}
