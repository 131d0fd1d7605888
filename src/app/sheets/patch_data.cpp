/*
 * Turns one parsed row of a patch sheet into a PatchData and renders it back as a log text, with
 * the row's metadata last on its own indented line.
 */
#include "patch_data.h"

#include "app/sheets/record_text.h"

// The braces fill PatchData's members by position, so the order here must match the struct's
// member order.
PatchData PatchData::fromRow(const QStringList &row, int index, const PatchDataParser &parser)
{
    return PatchData{
        Metadata::of(parser.spreadsheet().file(), index),
        parser.getField(row, PatchDataHeaders::articleNumber),
        parser.getField(row, PatchDataHeaders::orderAmount),
        parser.getUnmatched(row),
    };
}

QString PatchData::toString() const
{
    return QStringLiteral("PatchData(articleNumber=") + articleNumber + QStringLiteral(", orderAmount: ") + orderAmount
           + QStringLiteral(", unmatched: ") + RecordText::mapText(unmatched) + QStringLiteral(", )\n    ")
           + metadata.toString();
}
