#pragma once

#include "spreadsheet/ordered_map.h"

#include <QString>

// Text forms shared by the patch and restore records.
namespace RecordText {

// "{key: value, key: value}" in the map's order; "{}" when empty.
QString mapText(const OrderedMap<QString, QString> &map);

}  // namespace RecordText
