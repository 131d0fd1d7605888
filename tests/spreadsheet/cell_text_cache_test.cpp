#include "spreadsheet/cell_text_cache.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// Values that share a slot (far more than the tables hold) still get their own texts.
TEST(CellTextCache, EveryValueGetsItsOwnText)
{
    std::mt19937_64 random(5);
    std::vector<CellValue> values;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        switch (i % 4) {
        case 0: values.emplace_back(std::int64_t(bits % 3000) - 1000); break;  // around the small range
        case 1: values.emplace_back(double(bits % 5000) / 8.0); break;
        case 2: values.emplace_back(QStringLiteral("t%1").arg(i)); break;
        default: values.emplace_back(i % 3 == 0); break;
        }
    }
    values.emplace_back();  // absent
    CellTextCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        for (const CellValue &value : values) {
            CellValue copy = value;
            ASSERT_EQ(cache.take(copy), value.toText());
        }
    }
}
