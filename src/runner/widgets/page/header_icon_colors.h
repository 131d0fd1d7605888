#pragma once

#include <QColor>
#include <QString>

// The colours of the round icon in front of a page's title: the circle's colour comes from a hash
// of the title's first part, and the icon is black or white, whichever contrasts more with it.
struct HeaderIconColors {
    QColor circle;
    QColor icon;

    static HeaderIconColors forTitle(const QString &title);
    // The text before the first " - ", else before the first blank, else the whole title.
    static QString split(const QString &title);
};
