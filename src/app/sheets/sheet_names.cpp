/*
 * Gives the single sheet key, nothing, its text and lists it as the only value the parser can ask
 * for.
 */
#include "sheet_names.h"

QString toString(SheetNames value)
{
    switch (value) {
    case SheetNames::nothing:
        return QStringLiteral("SheetNames.nothing");
    }
    return {};
}

const QList<SheetNames> &sheetNamesValues()
{
    static const QList<SheetNames> values{SheetNames::nothing};
    return values;
}
