#include "zd_formatters_mixin.h"

#include <QDateTime>

QString ZDFormattersMixin::formatTimestamp(qint64 millisecondsSinceEpoch)
{
    if (millisecondsSinceEpoch < 1)
        return QStringLiteral("--");
    // Every line of a run's log gets a time text, many within one second: the local time is
    // worked out once a second (a time zone's offset is whole seconds), the milliseconds added.
    struct Second {
        qint64 second = -1;
        QString text;  // "yyyy-MM-dd HH:mm:ss."
    };
    thread_local Second kept;
    const qint64 second = millisecondsSinceEpoch / 1000;
    if (second != kept.second) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(second * 1000, Qt::LocalTime);
        // Fixed pattern, not the locale's: the run log and its file must read alike everywhere.
        kept.text = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss."));
        kept.second = second;
    }
    const int milliseconds = int(millisecondsSinceEpoch % 1000);
    QString text = kept.text;
    text.reserve(text.size() + 3);
    text += QLatin1Char(char('0' + milliseconds / 100));
    text += QLatin1Char(char('0' + milliseconds / 10 % 10));
    text += QLatin1Char(char('0' + milliseconds % 10));
    return text;
}

std::optional<QString> ZDFormattersMixin::nullForEmpty(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("--"))
        return std::nullopt;
    return text;
}
