#pragma once

#include "app/sheets/metadata.h"
#include "app/sheets/patch_data_headers.h"
#include "app/sheets/sheet_names.h"
#include "spreadsheet/data_parser.h"
#include "spreadsheet/ordered_map.h"

#include <QString>
#include <QStringList>

struct PatchData;
using PatchDataParser = DataParser<SheetNames, PatchDataHeaders, PatchData>;

// One row of a patch sheet: an article number and the order limit to set, as the sheet's
// cleaned-up texts (the worker interprets them). A plain value, safe to copy into the worker.
struct PatchData {
    Metadata metadata;
    QString articleNumber;                   // column "artikelnr."
    QString orderAmount;                     // column "max. bestel. Hoev."
    OrderedMap<QString, QString> unmatched;  // every other column: header text -> cell

    // The row mapper of a patch parse.
    static PatchData fromRow(const QStringList &row, int index, const PatchDataParser &parser);

    // "PatchData(articleNumber=A, orderAmount: Q, unmatched: {…}, )", a line feed, four blanks
    // and the metadata's text.
    QString toString() const;

    bool operator==(const PatchData &other) const = default;
};
