/*
 * Builds run-log entries. Each one gets a fresh time-based id and a formatted time when it is
 * constructed. notEarlierThan copies an entry with a later time and keeps the same id.
 */
#include "zd_log_info.h"

#include "foundation/platform/time_based_uuid.h"

#include <QDateTime>

ZDLogInfo::ZDLogInfo(ErrorSeverity severity, QString message, bool bold)
    : ZDLogInfo(severity, std::move(message), bold, QDateTime::currentMSecsSinceEpoch())
{
}

ZDLogInfo::ZDLogInfo(ErrorSeverity severity, QString message, bool bold, qint64 millisecondsSinceEpoch)
    : m_id(timeBasedUuid()),
      m_milliseconds(millisecondsSinceEpoch),
      m_time(formatTimestamp(millisecondsSinceEpoch)),
      m_message(std::move(message)),
      m_severity(severity),
      m_bold(bold)
{
}

ZDLogInfo ZDLogInfo::notEarlierThan(qint64 millisecondsSinceEpoch) const
{
    ZDLogInfo entry = *this;
    // The time only ever moves forward; an own time that is equal or later is kept as it is.
    if (millisecondsSinceEpoch > m_milliseconds) {
        entry.m_milliseconds = millisecondsSinceEpoch;
        entry.m_time = formatTimestamp(millisecondsSinceEpoch);
    }
    return entry;
}

QString ZDLogInfo::toString() const
{
    return m_time + QStringLiteral("  ") + m_message;
}
