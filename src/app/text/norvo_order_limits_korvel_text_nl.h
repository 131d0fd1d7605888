/*
 * Dutch texts of the order-limits window, matching the English variant method for method; the
 * count texts word a single item as "Eén".
 */
#pragma once

#include "norvo_order_limits_korvel_text.h"

class NorvoOrderLimitsKorvelTextNl : public NorvoOrderLimitsKorvelText {
public:
    QString localeName() const override { return QStringLiteral("nl"); }
    QString spreadsheet() const override { return QStringLiteral("Spreadsheet"); }
    QString selectASpreadsheet() const override { return QStringLiteral("Selecteer een spreadsheet"); }
    /* "Werkblad" labels the sheet dropdown, where the English variant says "Table". */
    QString table() const override { return QStringLiteral("Werkblad"); }
    QString options() const override { return QStringLiteral("Opties"); }
    QString dryRunDescription() const override { return QStringLiteral("Dry-run (geen aanpassingen aan de database)"); }
    QString patchDataItemsRead(qint64 count) const override
    {
        /* For 1 the text begins "Eén"; for 5 it reads "5 patch data items gelezen uit de
           spreadsheet.". */
        return count == 1 ? QStringLiteral(u"Eén patch data item gelezen uit de spreadsheet.")
                          : QStringLiteral("%1 patch data items gelezen uit de spreadsheet.").arg(count);
    }
    QString restoreDataItemsRead(qint64 count) const override
    {
        return count == 1 ? QStringLiteral(u"Eén restore data item gelezen uit de spreadsheet.")
                          : QStringLiteral("%1 restore data items gelezen uit de spreadsheet.").arg(count);
    }
    QString sheetHoldsNoRows() const override { return QStringLiteral("Het werkblad bevat geen rijen onder de kopregel."); }
    /* As in English, the file text is placed unchanged at %1. */
    QString spreadsheetIsGone(const QString &file) const override { return QStringLiteral("De spreadsheet %1 is er niet meer.").arg(file); }
};
