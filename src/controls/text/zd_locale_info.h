#pragma once

#include <QLocale>
#include <QString>

// A supported language as its locale code ("nl_NL").
struct ZDLocaleInfo {
    QString code;

    // The locale of the code's part before the first "_" and the part after the last "_".
    QLocale toLocale() const
    {
        return QLocale(code.section(QLatin1Char('_'), 0, 0) + QLatin1Char('_') + code.section(QLatin1Char('_'), -1));
    }

    bool operator==(const ZDLocaleInfo &) const = default;
};
