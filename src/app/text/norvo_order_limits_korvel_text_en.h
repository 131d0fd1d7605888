/*
 * English texts of the order-limits window: each method returns a fixed phrase, and the count
 * texts switch to a worded form for exactly one item.
 */
#pragma once

#include "norvo_order_limits_korvel_text.h"

class NorvoOrderLimitsKorvelTextEn : public NorvoOrderLimitsKorvelText {
public:
    QString localeName() const override { return QStringLiteral("en"); }
    QString spreadsheet() const override { return QStringLiteral("Spreadsheet"); }
    QString selectASpreadsheet() const override { return QStringLiteral("Select a spreadsheet"); }
    QString table() const override { return QStringLiteral("Table"); }
    QString options() const override { return QStringLiteral("Options"); }
    QString dryRunDescription() const override { return QStringLiteral("Dry-run (do not modify the database)"); }
    /* A count of 1 gives "Read one patch data item from spreadsheet."; 0 gives "Read 0 patch data
       items from spreadsheet.", and 3 gives "Read 3 …", with the count filled into %1 as decimal
       digits. */
    QString patchDataItemsRead(qint64 count) const override
    {
        return count == 1 ? QStringLiteral("Read one patch data item from spreadsheet.")
                          : QStringLiteral("Read %1 patch data items from spreadsheet.").arg(count);
    }
    QString restoreDataItemsRead(qint64 count) const override
    {
        return count == 1 ? QStringLiteral("Read one restore data item from spreadsheet.")
                          : QStringLiteral("Read %1 restore data items from spreadsheet.").arg(count);
    }
    QString sheetHoldsNoRows() const override { return QStringLiteral("The sheet holds no rows below its header."); }
    /* The file text goes in at %1 as it stands; arg does not scan the inserted text for further
       %-markers. */
    QString spreadsheetIsGone(const QString &file) const override { return QStringLiteral("The spreadsheet %1 is no longer there.").arg(file); }
};
