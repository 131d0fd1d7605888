#include "p_guide_uncoated.h"

#include "guide_stems.h"

#include <iterator>
#include <utility>

namespace {

// One code per entry in the creation order of guideStems(), from data/guide_uncoated.txt.
constexpr const char16_t *kHex[] = {
#include "colors/tables/guide_uncoated_hex.inc"
};
static_assert(std::size(kHex) == 2140, "data/guide_uncoated.txt needs one code per entry");

QString sortNameOf(const QString &stem, const QString &name)
{
    bool number = false;
    const int n = stem.toInt(&number);
    // Numbers below 1000 sort as four digits, so that they come before 1205.
    if (number && n < 1000)
        return latin1Printf("%04d U", n);
    // The uncoated grey families carry two digits, so they sort 1, 2, ..., 9, 10, 11.
    for (const QLatin1String family : {QLatin1String("Warm Gray "), QLatin1String("Cool Gray ")}) {
        if (stem.startsWith(family) && stem.size() == family.size() + 1)
            return family + QLatin1Char('0') + stem.back() + QStringLiteral(" U");
    }
    return name;
}

}  // namespace

QList<ColorEntry> aGUIDE_UNCOATED()
{
    const QStringList &stems = guideStems();
    QList<ColorEntry> created;
    created.reserve(qsizetype(std::size(kHex)));
    for (qsizetype k = 0; k < stems.size() && k < qsizetype(std::size(kHex)); ++k) {
        const QString name = stems[k] + QStringLiteral(" U");
        created.emplace_back(QString::fromRawData(reinterpret_cast<const QChar *>(kHex[k]), 6),
                             sortNameOf(stems[k], name), name);
    }
    return sortedColorList(std::move(created));
}

const ColorTable &p_guide_uncoated()
{
    static const ColorTable table(aGUIDE_UNCOATED());
    return table;
}
