/*
 * Joins each pair as "key: value" in the map's order: a map of a to "1" and b to "2" gives "{a: 1,
 * b: 2}".
 */
#include "record_text.h"

#include <QStringList>

namespace RecordText {

QString mapText(const OrderedMap<QString, QString> &map)
{
    QStringList pairs;
    pairs.reserve(map.size());
    for (const auto &[key, value] : map)
        pairs.append(key + QStringLiteral(": ") + value);
    return QLatin1Char('{') + pairs.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace RecordText
