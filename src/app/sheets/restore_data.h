#pragma once

#include "app/sheets/metadata.h"
#include "app/sheets/restore_data_headers.h"
#include "app/sheets/sheet_names.h"
#include "spreadsheet/data_parser.h"
#include "spreadsheet/ordered_map.h"

#include <QString>
#include <QStringList>

struct RestoreData;
using RestoreDataParser = DataParser<SheetNames, RestoreDataHeaders, RestoreData>;

// One row of a restore sheet (a backup file read back): the back-end record to write to, its
// article number and the order limit to put back. A plain value, safe to copy into the worker.
struct RestoreData {
    Metadata metadata;
    QString rid;                             // column "@rid"
    QString articleNumber;                   // column "artikelnr."
    QString orderAmount;                     // column "max. bestel. Hoev."
    OrderedMap<QString, QString> unmatched;  // every other column, "@description" among them

    // The row mapper of a restore parse.
    static RestoreData fromRow(const QStringList &row, int index, const RestoreDataParser &parser);

    // As PatchData's, beginning "RestoreData(articleNumber="; the record id is not shown.
    QString toString() const;

    bool operator==(const RestoreData &other) const = default;
};
