/*
 * Checks how order limits are read. readQuantity sorts a text into a verdict (number, notWhole,
 * outOfRange, notNumeric) with a value that stays 0 unless the verdict is number; ofRecord reads
 * shop_order_amount_limit from a JSON record and yields nullopt when that limit is unusable.
 */
#include "app/run/order_limit.h"

#include "foundation/json/json_value.h"

#include <gtest/gtest.h>

namespace {

using V = OrderLimit::Verdict;

TEST(OrderLimitTest, QuantitiesAreReadStrictly)
{
    // A fraction outranks range: "9223372036854775808.5" is notWhole though its whole part exceeds
    // the qint64 maximum, while "9223372036854775808" alone is outOfRange.
    const QList<std::tuple<QString, V, qint64>> cases = {
        {"12", V::number, 12},
        {"+12", V::number, 12},
        {"12.0", V::number, 12},  // zeros alone after the point keep a number whole
        {"12.000", V::number, 12},
        {"-0.0", V::number, 0},
        {".0", V::number, 0},
        // A fraction is never cut to the whole part: 12.5 is not 12.
        {"12.5", V::notWhole, 0},
        {"3.7", V::notWhole, 0},
        {"12.01", V::notWhole, 0},
        {".5", V::notWhole, 0},
        {"0.5", V::notWhole, 0},
        {"-3.7", V::notWhole, 0},
        {"9223372036854775808.5", V::notWhole, 0},
        {"-4", V::number, -4},
        {"0", V::number, 0},
        {"9223372036854775807.0", V::number, std::numeric_limits<qint64>::max()},
        {"9223372036854775807", V::number, std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", V::number, std::numeric_limits<qint64>::min()},
        {"12345678901234567890", V::outOfRange, 0},
        {"9223372036854775808", V::outOfRange, 0},
        {"1.", V::notNumeric, 0},
        {"1,5", V::notNumeric, 0},
        {"10K", V::notNumeric, 0},
        {"", V::notNumeric, 0},
        {"+", V::notNumeric, 0},
        {"1e3", V::notNumeric, 0},
        {" 12", V::notNumeric, 0},
        {"12\n", V::notNumeric, 0},
        {u"١٢"_qs, V::notNumeric, 0},  // digits of another script
    };
    for (const auto &[text, verdict, value] : cases) {
        const OrderLimit::Quantity quantity = OrderLimit::readQuantity(text);
        EXPECT_EQ(quantity.verdict, verdict) << text.toStdString();
        EXPECT_EQ(quantity.value, value) << text.toStdString();
    }
}

TEST(OrderLimitTest, ARecordsLimitMustBeAWholeNumber)
{
    const auto limitOf = [](const JsonValue &value) {
        return OrderLimit::ofRecord(JsonObject::fromMap({{"shop_order_amount_limit", value}}));
    };
    // A record without the key, or with JSON null, yields 0 rather than nullopt.
    EXPECT_EQ(OrderLimit::ofRecord(JsonObject()), 0);  // no limit counts as 0
    EXPECT_EQ(limitOf(JsonValue()), 0);
    EXPECT_EQ(limitOf(10), 10);
    EXPECT_EQ(limitOf(12.0), 12);
    EXPECT_EQ(limitOf("8"), 8);
    EXPECT_EQ(limitOf(12.5), std::nullopt);
    // 1e19 is whole but above the qint64 maximum, so it is refused.
    EXPECT_EQ(limitOf(1e19), std::nullopt);
    EXPECT_EQ(limitOf("10K"), std::nullopt);
    // A string limit must be plain digits: "3.0" is refused here although readQuantity takes
    // "12.0" and the number 12.0 is accepted.
    EXPECT_EQ(limitOf("3.0"), std::nullopt);
    // A boolean is not taken as 1 or 0.
    EXPECT_EQ(limitOf(true), std::nullopt);
}

}  // namespace
