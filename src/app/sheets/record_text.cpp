/*
 * Formats a record's unmatched columns as one brace-wrapped text and flattens a value onto a
 * single line.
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

QString oneLine(QString value)
{
    // Each of the four characters is replaced in turn; any other control character passes through
    // unchanged.
    for (const QChar c : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n'), QChar(0x1B)})
        value.replace(c, QLatin1Char(' '));
    return value;
}

}  // namespace RecordText
