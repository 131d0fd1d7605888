#pragma once

#include "spreadsheet/ordered_map.h"

#include <QString>

// Text forms shared by the records of a run: the patch and restore records of a sheet, and a
// record's values on a line of the run log and the backup file.
namespace RecordText {

// "{key: value, key: value}" in the map's order; "{}" when empty.
QString mapText(const OrderedMap<QString, QString> &map);

// The value on one line: a tab, CR, LF or ESC inside becomes a blank. The first three would break
// a line of the log or the backup file into other columns or rows, and ESC is the tsv reader's
// quote character.
QString oneLine(QString value);

}  // namespace RecordText
