#pragma once

#include "error_severity.h"
#include "foundation/text/zd_formatters_mixin.h"

#include <QString>

// One run-log entry. Its id (a version-1 UUID) and time (by default the time of construction,
// shown as local "yyyy-MM-dd HH:mm:ss.zzz") are fixed when it is made, also when it is made on the
// worker's side and copied over.
class ZDLogInfo : public ZDFormattersMixin {
public:
    ZDLogInfo(ErrorSeverity severity, QString message, bool bold = false);
    // At a time of its own: a text that became this entry later than it was sent keeps the time it
    // was sent.
    ZDLogInfo(ErrorSeverity severity, QString message, bool bold, qint64 millisecondsSinceEpoch);

    const QString &id() const { return m_id; }
    const QString &time() const { return m_time; }
    // The instant of time(); compare these, not the texts.
    qint64 millisecondsSinceEpoch() const { return m_milliseconds; }
    // This entry (the same id), at the given time when its own is earlier.
    ZDLogInfo notEarlierThan(qint64 millisecondsSinceEpoch) const;
    const QString &message() const { return m_message; }
    ErrorSeverity severity() const { return m_severity; }
    bool bold() const { return m_bold; }

    // The time text, two blanks and the message: a line of the run-log file.
    QString toString() const;

private:
    QString m_id;
    qint64 m_milliseconds;
    QString m_time;
    QString m_message;
    ErrorSeverity m_severity;
    bool m_bold;
};

// Texts and plain values only: a growing run log moves its entries instead of copying each.
Q_DECLARE_TYPEINFO(ZDLogInfo, Q_RELOCATABLE_TYPE);
