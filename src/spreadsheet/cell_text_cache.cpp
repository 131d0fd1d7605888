#include "spreadsheet/cell_text_cache.h"

#include <cstring>

QString CellTextCache::take(CellValue &value)
{
    if (value.isInteger()) {
        const std::int64_t number = value.integer();
        if (number < 0 || number >= kSmallIntegers)
            return value.toText();
        QString &text = m_smallIntegers[size_t(number)];
        if (text.isNull())
            text = value.toText();
        return text;
    }
    if (value.isReal()) {
        const double number = value.real();
        std::uint64_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        RealSlot &slot = m_reals[size_t((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRealSlotBits))];
        if (slot.text.isNull() || slot.bits != bits) {
            slot.bits = bits;
            slot.text = value.toText();
        }
        return slot.text;
    }
    return value.takeText();
}
