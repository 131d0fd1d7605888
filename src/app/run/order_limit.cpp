#include "order_limit.h"

#include "foundation/json/json_value.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Whole part of [sign] digits, exactly; none past the 64-bit range.
std::optional<qint64> wholePart(QStringView sign, QStringView digits)
{
    const bool negative = sign == u"-";
    // Accumulated toward the sign, so that the most negative value fits too.
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() - u'0';
        if (negative) {
            if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
                return std::nullopt;
            value = value * 10 - digit;
        } else {
            if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
                return std::nullopt;
            value = value * 10 + digit;
        }
    }
    return value;
}

}  // namespace

const QString &OrderLimit::fieldName()
{
    static const QString name = QStringLiteral("shop_order_amount_limit");
    return name;
}

OrderLimit::Quantity OrderLimit::readQuantity(const QString &text)
{
    // The one rule for a quantity, matched as a whole: ASCII digits only.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([+-]?)([0-9]*)(?:[.]([0-9]+))?")));
    const QRegularExpressionMatch match = pattern.match(text);
    // "1." and "" match neither digits behind a point nor digits before it.
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return {Verdict::notNumeric, 0};
    for (const QChar c : match.capturedView(3))
        if (c != u'0')
            return {Verdict::notWhole, 0};
    const std::optional<qint64> value = wholePart(match.capturedView(1), match.capturedView(2));
    if (!value)
        return {Verdict::outOfRange, 0};
    return {Verdict::number, *value};
}

std::optional<qint64> OrderLimit::ofRecord(const JsonObject &record)
{
    const JsonValue limit = record.value(fieldName());
    switch (limit.type()) {
    case JsonValue::Type::Null:
        return 0;
    case JsonValue::Type::Int:
        return limit.asInt();
    case JsonValue::Type::Double: {
        const double real = limit.asDouble();
        // 2^63 itself is out of range; every double below it converts exactly.
        if (!std::isfinite(real) || std::trunc(real) != real || real < -9223372036854775808.0
            || real >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<qint64>(real);
    }
    case JsonValue::Type::String: {
        const Quantity quantity = readQuantity(limit.asString());
        if (quantity.verdict != Verdict::number || limit.asString().contains(QLatin1Char('.')))
            return std::nullopt;
        return quantity.value;
    }
    default:
        return std::nullopt;
    }
}
