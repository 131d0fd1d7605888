#include "color_entry.h"

#include <algorithm>

namespace {

QString lowerForSort(const QString &s)
{
    QString out = s;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= 0xC0 && u <= 0xD6) || (u >= 0xD8 && u <= 0xDE))
            c = QChar(char16_t(u + 0x20));
    }
    return out;
}

int compareCodeUnits(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int compareBySortName(const ColorEntry &a, const ColorEntry &b)
{
    return compareCodeUnits(lowerForSort(a.sortName), lowerForSort(b.sortName));
}

QList<ColorEntry> sortedColorList(const std::vector<ColorEntry> &created)
{
    // Lower-case each key once rather than at every comparison.
    std::vector<std::pair<QString, const ColorEntry *>> keyed;
    keyed.reserve(created.size());
    for (const ColorEntry &e : created)
        keyed.emplace_back(lowerForSort(e.sortName), &e);
    std::sort(keyed.begin(), keyed.end(), [](const auto &x, const auto &y) {
        return compareCodeUnits(x.first, y.first) < 0;
    });

    QList<ColorEntry> list;
    list.reserve(qsizetype(keyed.size()));
    for (const auto &[key, entry] : keyed) {
        list.append(*entry);
        list.back().hex = entry->hex.toUpper();
    }
    return list;
}
