/*
 * Turns one parsed row of a restore sheet into a RestoreData and renders it as a log text; the
 * record id is read from the row but left out of the text.
 */
#include "restore_data.h"

#include "app/sheets/record_text.h"

RestoreData RestoreData::fromRow(const QStringList &row, int index, const RestoreDataParser &parser)
{
    // Positional fill in member order: metadata, rid, article number, order amount, then the
    // unmatched columns.
    return RestoreData{
        Metadata::of(parser.spreadsheet().file(), index),
        parser.getField(row, RestoreDataHeaders::rid),
        parser.getField(row, RestoreDataHeaders::articleNumber),
        parser.getField(row, RestoreDataHeaders::orderAmount),
        parser.getUnmatched(row),
    };
}

QString RestoreData::toString() const
{
    return QStringLiteral("RestoreData(articleNumber=") + articleNumber + QStringLiteral(", orderAmount: ")
           + orderAmount + QStringLiteral(", unmatched: ") + RecordText::mapText(unmatched)
           + QStringLiteral(", )\n    ") + metadata.toString();
}
