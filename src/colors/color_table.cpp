/*
 * Builds a table's name map from its entry list.
 */
#include "color_table.h"

namespace {

QHash<QString, QString> mapNames(const QList<ColorEntry> &colors)
{
    QHash<QString, QString> map;
    map.reserve(colors.size());
    for (const ColorEntry &e : colors)
        map.insert(e.colorName, e.hex);
    return map;
}

}  // namespace

// colors is declared before name2hex, so it is initialised first; mapNames reads it.
ColorTable::ColorTable(QList<ColorEntry> list) : colors(std::move(list)), name2hex(mapNames(colors))
{
}
