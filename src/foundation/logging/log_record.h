#pragma once

#include "log_level.h"

#include <QDateTime>
#include <QString>

// One entry of the logger's record stream.
struct LogRecord {
    LogLevel level;
    QString message;
    QString loggerName;
    QDateTime time;
    quint64 sequenceNumber = 0;
};
