#include "p_guide_coated.h"

#include "guide_stems.h"

#include <iterator>
#include <utility>

namespace {

// One code per entry in the creation order of guideStems(), from data/guide_coated.txt.
constexpr const char16_t *kHex[] = {
#include "colors/tables/guide_coated_hex.inc"
};
static_assert(std::size(kHex) == 2140, "data/guide_coated.txt needs one code per entry");

}  // namespace

QList<ColorEntry> aGUIDE_COATED()
{
    const QStringList &stems = guideStems();
    QList<ColorEntry> created;
    created.reserve(qsizetype(std::size(kHex)));
    for (qsizetype k = 0; k < stems.size() && k < qsizetype(std::size(kHex)); ++k) {
        const QString name = stems[k] + QStringLiteral(" C");
        bool number = false;
        const int n = stems[k].toInt(&number);
        // Numbers below 1000 sort as four digits, so that they come before 1205.
        const QString sortName = number && n < 1000 ? latin1Printf("%04d C", n) : name;
        created.emplace_back(QString::fromRawData(reinterpret_cast<const QChar *>(kHex[k]), 6),
                             sortName, name);
    }
    return sortedColorList(std::move(created));
}

const ColorTable &p_guide_coated()
{
    static const ColorTable table(aGUIDE_COATED());
    return table;
}
