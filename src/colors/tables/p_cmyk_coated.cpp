#include "p_cmyk_coated.h"

#include <iterator>
#include <utility>

namespace {

// One code per entry in creation order (page by page, row by row), from data/cmyk_coated.txt.
constexpr const char16_t *kHex[] = {
#include "colors/tables/cmyk_coated_hex.inc"
};
constexpr int kPages = 179;
constexpr int kRows = 16;
static_assert(std::size(kHex) == kPages * kRows, "data/cmyk_coated.txt needs one code per entry");

}  // namespace

QList<ColorEntry> aCMYK_COATED()
{
    QList<ColorEntry> created;
    created.reserve(qsizetype(std::size(kHex)));
    for (int k = 0; k < kPages * kRows; ++k) {
        const int page = k / kRows + 1;
        const int row = k % kRows + 1;
        // Rows 1 to 9 of page 98 carry an unpadded row in their sort name, so that page sorts
        // its rows 1, 10 to 16, 2 to 9.
        const QString sortName = page == 98 && row <= 9
            ? latin1Printf("P %03d-%d C", page, row)
            : latin1Printf("P %03d-%02d C", page, row);
        created.emplace_back(QString::fromRawData(reinterpret_cast<const QChar *>(kHex[k]), 6),
                             sortName, latin1Printf("P %d-%d C", page, row));
    }
    return sortedColorList(std::move(created));
}

const ColorTable &p_cmyk_coated()
{
    static const ColorTable table(aCMYK_COATED());
    return table;
}
