#include "zd_formatters_mixin.h"

#include <QDateTime>

QString ZDFormattersMixin::formatTimestamp(qint64 millisecondsSinceEpoch)
{
    if (millisecondsSinceEpoch < 1)
        return QStringLiteral("--");
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch, Qt::LocalTime);
    // Fixed pattern, not the locale's: the run log and its file must read alike everywhere.
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<QString> ZDFormattersMixin::nullForEmpty(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("--"))
        return std::nullopt;
    return text;
}
