#pragma once

#include <QLocale>
#include <QString>

// The order-limits application's own window texts, in the window's language. A variant holds no
// state beyond its locale name, so the object a run carries into the background worker answers
// the same texts there.
class NorvoOrderLimitsKorvelText {
public:
    virtual ~NorvoOrderLimitsKorvelText() = default;

    // "en" or "nl".
    virtual QString localeName() const = 0;

    virtual QString spreadsheet() const = 0;
    virtual QString selectASpreadsheet() const = 0;
    virtual QString table() const = 0;
    virtual QString options() const = 0;
    virtual QString dryRunDescription() const = 0;
    // One text for a count of exactly 1, the other with the count in decimal digits otherwise.
    virtual QString patchDataItemsRead(qint64 count) const = 0;
    virtual QString restoreDataItemsRead(qint64 count) const = 0;
    // The chosen sheet has its header and no row below it.
    virtual QString sheetHoldsNoRows() const = 0;
    // At Start, the chosen spreadsheet is no longer where it was read.
    virtual QString spreadsheetIsGone(const QString &file) const = 0;

    // True for the language codes "en" and "nl", whatever the country.
    static bool isSupported(const QLocale &locale);
};

// By the locale's language code only: "en" English, "nl" Dutch. Throws std::invalid_argument
// naming the locale for any other language.
const NorvoOrderLimitsKorvelText &lookupNorvoOrderLimitsKorvelText(const QLocale &locale);
