/*
 * Builds a run-log entry whose id and local-time text are fixed at construction, and renders it as
 * one log-file line.
 */
#include "zd_log_info.h"

#include "time_based_uuid.h"

#include <QDateTime>

ZDLogInfo::ZDLogInfo(ErrorSeverity severity, QString message, bool bold)
    : m_id(timeBasedUuid()),
      m_time(formatTimestamp(QDateTime::currentMSecsSinceEpoch())),
      m_message(std::move(message)),
      m_severity(severity),
      m_bold(bold)
{
}

QString ZDLogInfo::toString() const
{
    return m_time + QStringLiteral("  ") + m_message;
}
