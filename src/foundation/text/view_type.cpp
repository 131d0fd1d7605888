/*
 * Maps each ViewType to "ViewType." followed by its enumerator name. The switch covers all seven
 * values, so the empty return after it is reached only for a value outside the enumeration.
 */
#include "view_type.h"

QString toString(ViewType type)
{
    switch (type) {
    case ViewType::form: return QStringLiteral("ViewType.form");
    case ViewType::list: return QStringLiteral("ViewType.list");
    case ViewType::tile: return QStringLiteral("ViewType.tile");
    case ViewType::card: return QStringLiteral("ViewType.card");
    case ViewType::table: return QStringLiteral("ViewType.table");
    case ViewType::grid: return QStringLiteral("ViewType.grid");
    case ViewType::cell: return QStringLiteral("ViewType.cell");
    }
    return {};
}
