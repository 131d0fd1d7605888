/*
 * Checks that the text lookup gives each text in English and Dutch, that a locale's language alone
 * picks the variant, and that any other language is refused with an exception. The first test is
 * table driven: each case pairs a getter with the two expected strings and runs it against the
 * English and the Dutch object, both looked up once.
 */
#include "app/text/norvo_order_limits_korvel_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// One row of the text table; key only labels failure output, and text is a callable so plain
// member pointers and lambdas that pass arguments fit the same field.
struct TextCase {
    const char *key;
    std::function<QString(const NorvoOrderLimitsKorvelText &)> text;
    QString english;
    QString dutch;
};

TEST(NorvoOrderLimitsKorvelTextTest, EveryTextInBothLanguages)
{
    using T = NorvoOrderLimitsKorvelText;
    // The counted texts are tried at 1, 2 and 1234: one is written as a word ("one", "Eén") and
    // every other count as digits with the plural noun.
    const QList<TextCase> cases = {
        {"localeName", &T::localeName, "en", "nl"},
        {"spreadsheet", &T::spreadsheet, "Spreadsheet", "Spreadsheet"},
        {"selectASpreadsheet", &T::selectASpreadsheet, "Select a spreadsheet", "Selecteer een spreadsheet"},
        {"table", &T::table, "Table", "Werkblad"},
        {"options", &T::options, "Options", "Opties"},
        {"dryRunDescription", &T::dryRunDescription, "Dry-run (do not modify the database)",
         "Dry-run (geen aanpassingen aan de database)"},
        {"patchDataItemsRead(1)", [](const T &t) { return t.patchDataItemsRead(1); },
         "Read one patch data item from spreadsheet.", QString::fromUtf8("Eén patch data item gelezen uit de spreadsheet.")},
        {"patchDataItemsRead(2)", [](const T &t) { return t.patchDataItemsRead(2); },
         "Read 2 patch data items from spreadsheet.", "2 patch data items gelezen uit de spreadsheet."},
        {"patchDataItemsRead(1234)", [](const T &t) { return t.patchDataItemsRead(1234); },
         "Read 1234 patch data items from spreadsheet.", "1234 patch data items gelezen uit de spreadsheet."},
        {"restoreDataItemsRead(1)", [](const T &t) { return t.restoreDataItemsRead(1); },
         "Read one restore data item from spreadsheet.", QString::fromUtf8("Eén restore data item gelezen uit de spreadsheet.")},
        {"restoreDataItemsRead(2)", [](const T &t) { return t.restoreDataItemsRead(2); },
         "Read 2 restore data items from spreadsheet.", "2 restore data items gelezen uit de spreadsheet."},
        {"sheetHoldsNoRows", &T::sheetHoldsNoRows, "The sheet holds no rows below its header.",
         "Het werkblad bevat geen rijen onder de kopregel."},
        {"spreadsheetIsGone", [](const T &t) { return t.spreadsheetIsGone("/data/orders.xlsx"); },
         "The spreadsheet /data/orders.xlsx is no longer there.", "De spreadsheet /data/orders.xlsx is er niet meer."},
    };
    // The lookup returns a reference, so the two objects are fetched once and shared by every case
    // in the loop.
    const T &english = lookupNorvoOrderLimitsKorvelText(QLocale(QStringLiteral("en_US")));
    const T &dutch = lookupNorvoOrderLimitsKorvelText(QLocale(QStringLiteral("nl_NL")));
    for (const TextCase &c : cases) {
        // Streaming the key names the failing case, since the compared strings alone may not show
        // which getter ran.
        EXPECT_EQ(c.text(english), c.english) << c.key;
        EXPECT_EQ(c.text(dutch), c.dutch) << c.key;
    }
}

TEST(NorvoOrderLimitsKorvelTextTest, LanguageCodeAloneChoosesTheVariant)
{
    // Regions differ but the language is the same, so each of these, and the bare "nl", must be
    // supported and report "nl".
    for (const char *name : {"nl_NL", "nl_BE", "nl_SR", "nl"}) {
        const QLocale locale{QString::fromLatin1(name)};
        EXPECT_TRUE(NorvoOrderLimitsKorvelText::isSupported(locale)) << name;
        EXPECT_EQ(lookupNorvoOrderLimitsKorvelText(locale).localeName(), "nl") << name;
    }
    for (const char *name : {"en_US", "en_GB", "en_AU", "en"}) {
        const QLocale locale{QString::fromLatin1(name)};
        EXPECT_TRUE(NorvoOrderLimitsKorvelText::isSupported(locale)) << name;
        EXPECT_EQ(lookupNorvoOrderLimitsKorvelText(locale).localeName(), "en") << name;
    }
}

TEST(NorvoOrderLimitsKorvelTextTest, OtherLanguagesAreRefusedNamingTheLocale)
{
    const QLocale french(QStringLiteral("fr_FR"));
    EXPECT_FALSE(NorvoOrderLimitsKorvelText::isSupported(french));
    try {
        lookupNorvoOrderLimitsKorvelText(french);
        FAIL() << "French has no texts";
    } catch (const std::invalid_argument &e) {
        const std::string message = e.what();
        // rfind at position 0 returning 0 means the message starts with this prefix; the next
        // check only requires the locale name somewhere in it.
        EXPECT_EQ(message.rfind("NorvoOrderLimitsKorvelText.delegate failed to load unsupported locale", 0), 0u) << message;
        EXPECT_NE(message.find("fr_FR"), std::string::npos) << message;
    }
}

}  // namespace
