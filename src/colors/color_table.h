#pragma once

#include "color_entry.h"

#include <QHash>
#include <QList>
#include <QString>

// A list of named colours with its map from name to code. The map is built from the list in list
// order (a later equal name would win) and neither changes afterwards.
class ColorTable {
public:
    explicit ColorTable(QList<ColorEntry> colors);

    const QList<ColorEntry> colors;           // shares the list it was given, no copy
    const QHash<QString, QString> name2hex;   // colorName -> hex, exact names only
};
