#pragma once

#include "error_severity.h"
#include "zd_formatters_mixin.h"

#include <QString>

// One run-log entry. Its id (a version-1 UUID) and time text (local time of construction,
// "yyyy-MM-dd HH:mm:ss.zzz") are fixed when it is made, also when it is made on the worker's
// side and copied over.
class ZDLogInfo : public ZDFormattersMixin {
public:
    ZDLogInfo(ErrorSeverity severity, QString message, bool bold = false);

    const QString &id() const { return m_id; }
    const QString &time() const { return m_time; }
    const QString &message() const { return m_message; }
    ErrorSeverity severity() const { return m_severity; }
    bool bold() const { return m_bold; }

    // The time text, two blanks and the message: a line of the run-log file.
    QString toString() const;

private:
    QString m_id;
    QString m_time;
    QString m_message;
    ErrorSeverity m_severity;
    bool m_bold;
};

// Texts and plain values only: a growing run log moves its entries instead of copying each.
Q_DECLARE_TYPEINFO(ZDLogInfo, Q_RELOCATABLE_TYPE);
