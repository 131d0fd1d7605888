/*
 * Checks the text forms made by the formatter mixin and by the error severity enum.
 * formatTimestamp renders a millisecond epoch value in local time as "yyyy-MM-dd HH:mm:ss.zzz" and
 * gives "--" for zero or negative input. nullForEmpty turns "" and "--" into no value and passes
 * any other text through unchanged. Severities print with their type name as a prefix and compare
 * so that error sorts below warning and info sorts below ok.
 */
#include "foundation/runlog/error_severity.h"
#include "foundation/text/zd_formatters_mixin.h"

#include <gtest/gtest.h>

#include <QDateTime>

TEST(ZDFormattersMixin, FormatTimestampInLocalTimeWithMilliseconds)
{
    // Zero and negative values are treated as no time and give the dash placeholder; 1 ms after
    // the epoch is the first value that is formatted.
    EXPECT_EQ(ZDFormattersMixin::formatTimestamp(0), "--");
    EXPECT_EQ(ZDFormattersMixin::formatTimestamp(-5), "--");
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(1, Qt::LocalTime);
    const QString first = ZDFormattersMixin::formatTimestamp(1);
    EXPECT_TRUE(first.endsWith(".001"));
    // The expectation is built from Qt's own date and time parts, so it holds in any local time
    // zone; only the ".001" tail is fixed.
    EXPECT_EQ(first, epoch.date().toString("yyyy-MM-dd") + ' ' + epoch.time().toString("HH:mm:ss") + ".001");

    const QDateTime afternoon(QDate(2024, 5, 1), QTime(13, 14, 15, 123), Qt::LocalTime);
    EXPECT_EQ(ZDFormattersMixin::formatTimestamp(afternoon.toMSecsSinceEpoch()), "2024-05-01 13:14:15.123");
    const QDateTime morning(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::LocalTime);
    // 6 ms is padded to ".006", and single-digit hours, minutes and seconds are padded to two
    // digits.
    EXPECT_EQ(ZDFormattersMixin::formatTimestamp(morning.toMSecsSinceEpoch()), "2024-01-02 03:04:05.006");

    // Many lines within a second and across its end, and back to an earlier second.
    const qint64 start = afternoon.toMSecsSinceEpoch() - 123;
    // From 13:14:15.000, offset 999 stays in that second, 1000 rolls to the next second, 60000 to
    // the next minute, 3 goes back, and a day plus 7 ms crosses to the next date.
    for (const qint64 offset : {0, 1, 999, 1000, 1001, 59999, 60000, 3, 86400000 + 7}) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(start + offset, Qt::LocalTime);
        EXPECT_EQ(ZDFormattersMixin::formatTimestamp(start + offset), time.toString("yyyy-MM-dd HH:mm:ss.zzz")) << offset;
    }
}

TEST(ZDFormattersMixin, NullForEmpty)
{
    EXPECT_FALSE(ZDFormattersMixin::nullForEmpty(""));
    EXPECT_FALSE(ZDFormattersMixin::nullForEmpty("--"));
    // Whitespace is not trimmed, so a single space counts as text.
    EXPECT_EQ(ZDFormattersMixin::nullForEmpty(" "), " ");
    EXPECT_EQ(ZDFormattersMixin::nullForEmpty("a"), "a");
}

TEST(ErrorSeverity, TextFormAndOrder)
{
    EXPECT_EQ(toString(ErrorSeverity::warning), "ErrorSeverity.warning");
    EXPECT_EQ(toString(ErrorSeverity::ok), "ErrorSeverity.ok");
    EXPECT_LT(ErrorSeverity::error, ErrorSeverity::warning);
    EXPECT_LT(ErrorSeverity::info, ErrorSeverity::ok);
}
