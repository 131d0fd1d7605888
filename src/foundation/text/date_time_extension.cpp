/*
 * Formats dates and times through one fixed US English locale, never the user's, with fixed
 * numeric patterns.
 */
#include "date_time_extension.h"

#include <QLocale>

namespace DateTimeExtension {

namespace {
const QLocale &usEnglish()
{
    // A function-local static, built on first use and then shared.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}
}  // namespace

QString toFormattedDate(const QDateTime &time) { return usEnglish().toString(time, QStringLiteral("yyyy-MM-dd")); }

QString toFormattedTime(const QDateTime &time) { return usEnglish().toString(time, QStringLiteral("HH:mm:ss")); }

QString toFormattedDateTime(const QDateTime &time) { return toFormattedDate(time) + QLatin1Char(' ') + toFormattedTime(time); }

}  // namespace DateTimeExtension
