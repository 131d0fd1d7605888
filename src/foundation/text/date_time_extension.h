#pragma once

#include <QDateTime>
#include <QString>

// Date and time texts for file names and display, always in the "en_US" forms.
namespace DateTimeExtension {

QString toFormattedDate(const QDateTime &time);      // 2024-01-02
QString toFormattedTime(const QDateTime &time);      // 13:14:15 (24-hour)
QString toFormattedDateTime(const QDateTime &time);  // 2024-01-02 13:14:15

}  // namespace DateTimeExtension
