#pragma once

#include <QList>
#include <QString>

// The one sheet a parse reads: the sheet the user chose is mapped to `nothing`.
enum class SheetNames { nothing };

// "SheetNames.nothing".
QString toString(SheetNames value);
const QList<SheetNames> &sheetNamesValues();
