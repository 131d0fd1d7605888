/*
 * Builds the named-colour table from a compiled-in array of UTF-16 literals. Each name serves as
 * both sort name and lookup key. p_named builds the table once, on its first call.
 */
#include "p_named.h"

#include <string>
#include <utility>

namespace {

struct NamedColor {
    const char16_t *hex;
    const char16_t *name;
};

constexpr NamedColor kNamed[] = {
#include "named_colors.inc"
};
// Guards the header's count of 501 against the included data.
static_assert(std::size(kNamed) == 501);

QString literal(const char16_t *s)
{
    // Wraps the static literal without copying it. This holds only because the array lives for the
    // whole program.
    return QString::fromRawData(reinterpret_cast<const QChar *>(s),
                                qsizetype(std::char_traits<char16_t>::length(s)));
}

}  // namespace

QList<ColorEntry> aNAMED()
{
    QList<ColorEntry> created;
    created.reserve(qsizetype(std::size(kNamed)));
    for (const NamedColor &c : kNamed) {
        const QString name = literal(c.name);
        created.emplace_back(literal(c.hex), name, name);
    }
    return sortedColorList(std::move(created));
}

const ColorTable &p_named()
{
    static const ColorTable table(aNAMED());
    return table;
}
