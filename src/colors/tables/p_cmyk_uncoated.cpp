/*
 * Builds the uncoated process table from a compiled-in array of codes. Entry k is page k/16+1, row
 * k%16+1, with the lookup key "P page-row U". Its sort name pads the page to three digits and the
 * row to two, so that text order matches numeric order. p_cmyk_uncoated builds the table once.
 */
#include "p_cmyk_uncoated.h"

#include <iterator>
#include <utility>

namespace {

// One code per entry in creation order (page by page, row by row), from data/cmyk_uncoated.txt.
constexpr const char16_t *kHex[] = {
#include "colors/tables/cmyk_uncoated_hex.inc"
};
constexpr int kPages = 179;
constexpr int kRows = 16;
static_assert(std::size(kHex) == kPages * kRows, "data/cmyk_uncoated.txt needs one code per entry");

}  // namespace

QList<ColorEntry> aCMYK_UNCOATED()
{
    QList<ColorEntry> created;
    created.reserve(qsizetype(std::size(kHex)));
    for (int k = 0; k < kPages * kRows; ++k) {
        // Example: k = 17 gives page 2, row 2.
        const int page = k / kRows + 1;
        const int row = k % kRows + 1;
        // The sort name is "P 002-02 U" and the key is "P 2-2 U". The code is six characters of
        // the static literal, taken without copying.
        created.emplace_back(QString::fromRawData(reinterpret_cast<const QChar *>(kHex[k]), 6),
                             latin1Printf("P %03d-%02d U", page, row),
                             latin1Printf("P %d-%d U", page, row));
    }
    return sortedColorList(std::move(created));
}

const ColorTable &p_cmyk_uncoated()
{
    static const ColorTable table(aCMYK_UNCOATED());
    return table;
}
