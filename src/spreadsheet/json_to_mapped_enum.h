#pragma once

#include "spreadsheet/ordered_map.h"

#include <QList>
#include <QString>

#include <stdexcept>

// Maps texts to enumeration values by the values' names, keeping the texts' order. The
// enumeration's values are given as a list; each value's text form comes from an overload
// `QString toString(E)` found by argument-dependent lookup, written "EnumName.valueName", and the
// name is the part after the last point. A name that is not one of the values throws
// std::invalid_argument.
template <typename E>
OrderedMap<QString, E> jsonToMappedEnum(const OrderedMap<QString, QString> &json, const QList<E> &values)
{
    OrderedMap<QString, E> result;
    for (const auto &[text, valueName] : json) {
        bool found = false;
        for (const E &value : values) {
            const QString full = toString(value);
            if (full.mid(full.lastIndexOf(QLatin1Char('.')) + 1) == valueName) {
                result.insert(text, value);
                found = true;
                break;
            }
        }
        if (!found)
            throw std::invalid_argument(("No enumeration value named '" + valueName + "'").toStdString());
    }
    return result;
}
