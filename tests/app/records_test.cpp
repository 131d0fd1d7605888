/*
 * Checks that parsePatch and parseRestore turn spreadsheet sheets into PatchData and RestoreData
 * records. Each record holds the article number and the order amount as the cell text, the
 * leftover columns in `unmatched` keyed by their header, and Metadata for the source file and row.
 * failureOf runs a parse and returns the text of whichever header or sheet exception it throws, so
 * failures are compared as strings. Fixtures come from appFixture or are written into a
 * QTemporaryDir with writeFile. The same small patch set in tsv, comma csv, semicolon csv and ods
 * must give equal records.
 */
#include "app_test_files.h"

#include "app/sheets/metadata.h"
#include "foundation/text/directory_extension.h"
#include "spreadsheet/duplicate_headers_exception.h"
#include "spreadsheet/missing_headers_exception.h"
#include "spreadsheet/missing_sheets_exception.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Unmatched = OrderedMap<QString, QString>;

// Only the three parse exceptions are caught; any other exception escapes and fails the test. A
// parse that throws nothing returns "no failure", so an unexpected success shows up as a string
// mismatch.
QString failureOf(const std::function<void()> &parse)
{
    try {
        parse();
    } catch (const MissingSheetsException &e) {
        return e.toString();
    } catch (const MissingHeadersException &e) {
        return e.toString();
    } catch (const DuplicateHeadersException &e) {
        return e.toString();
    }
    return QStringLiteral("no failure");
}

// This sheet has title rows above its header and columns in another order. Quantities stay as
// written ("12.0", "+12", "1,5", "10K", twenty digits), so no numeric check happens at parse time.
// Article 101600 appears three times and gives three records in sheet order.
TEST(RecordsTest, PatchSheetBelowTitleRowsWithShuffledColumns)
{
    const QList<PatchData> records = parsePatch(appFixture("orders.xlsx"), "Bestellimieten");
    // article, quantity as the sheet holds it, the extra column
    const QList<std::tuple<QString, QString, QString>> expected = {
        {"100100", "12", "Winkel en archief"},
        {"100200", "12.0", "Al 12"},
        {"100300", "+12", "Een bestand"},
        {"100400", "5", "Drie bestanden 5/5/10"},
        {"", "", ""},  // the blank row between data rows is a record too
        {"100500", "7", "Zoekfout"},
        {"100600", "7", "Geen bestanden"},
        {"100700", "7", "Padfout"},
        {"100800", "7", "Leesfout"},
        {"100900", "7", "Opslagfout"},
        {"101000", "7", "Zonder limiet"},
        {"101100", "15", "Limiet 12.0"},
        {"101200", "7", "Tab, LF en ESC"},
        {"101300", "7", "Niet-ASCII"},
        {"101400", "7", "Extra velden"},
        {"101500", "7", "Leesfout bij patch"},
        {"101600", "6", "Dubbel, eerste"},
        {"200100", "0", "Nul"},
        {"200200", "0.5", "Half"},
        {"200300", "-4", "Negatief"},
        {"200400", "1.", "Punt zonder cijfers"},
        {"200500", "1,5", "Komma"},
        {"200600", "10K", "Eenheid"},
        {"200700", "", "Leeg"},
        {"200800", "12345678901234567890", "Twintig cijfers"},
        {"101600", "9", "Dubbel, tweede"},
        {"101600", "0", "Dubbel, nul"},
    };
    // ASSERT rather than EXPECT, so the loop below never reads past the end of either list.
    ASSERT_EQ(records.size(), expected.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const auto &[article, quantity, description] = expected.at(i);
        const PatchData &record = records.at(i);
        EXPECT_EQ(record.articleNumber, article) << i;
        EXPECT_EQ(record.orderAmount, quantity) << i;
        // Description is the only column that is neither article nor quantity, so every record has
        // exactly the key omschrijving, with an empty value on the blank row.
        EXPECT_EQ(record.unmatched, (Unmatched{{"omschrijving", description}})) << i;
        // Two title rows and the header above the first data row.
        EXPECT_EQ(record.metadata.lineNumber, QString::number(i + 3)) << i;
    }
}

// Two records from one sheet share every Metadata field except lineNumber.
TEST(RecordsTest, MetadataIsTheSameForEveryRecordOfAParse)
{
    const QString file = appFixture("orders.xlsx");
    const QList<PatchData> records = parsePatch(file, "Q1.2024");
    ASSERT_EQ(records.size(), 2);
    // filePath is the resolved absolute folder of the file, and parentName is that folder's own
    // name ("app").
    const QString folder = DirectoryExtension::resolvedPath(QFileInfo(file).absolutePath());
    const QDateTime modified = QFileInfo(file).lastModified();
    for (const PatchData &record : records) {
        EXPECT_EQ(record.metadata.fileName, "orders.xlsx");
        EXPECT_EQ(record.metadata.filePath, folder);
        EXPECT_EQ(record.metadata.parentName, "app");
        // The modification date is local last-modified time with a literal 'T' and three-digit
        // milliseconds, e.g. 2024-03-07T14:05:01.123, which the regex below also pins as fixed
        // width.
        EXPECT_EQ(record.metadata.modificationDate, modified.toString("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    }
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)").match(records.at(0).metadata.modificationDate).hasMatch());
    EXPECT_EQ(records.at(0).metadata.lineNumber, "1");
    EXPECT_EQ(records.at(1).metadata.lineNumber, "2");
    EXPECT_EQ(records.at(1).articleNumber, "100100");
    EXPECT_EQ(records.at(1).orderAmount, "11");
    // This row has no columns besides article and quantity, so its unmatched map is empty rather
    // than holding empty values.
    EXPECT_TRUE(records.at(1).unmatched.isEmpty());
}

// These texts are pinned character for character. Metadata's text ends in ", " with no closing
// parenthesis, articleNumber uses "=" where the others use ": ", and the record line ends ", )"
// before a newline, four spaces and the metadata text.
TEST(RecordsTest, TextFormsKeepTheirHistoricShape)
{
    const Metadata metadata{"orders.xlsx", "/data/norvo", "3", "norvo", "2024-03-07T14:05:01.123"};
    const QString metadataText = "Metadata(fileName: orders.xlsx, filePath: /data/norvo, lineNumber: 3, parentName: norvo, "
                                 "modificationDate: 2024-03-07T14:05:01.123, ";
    EXPECT_EQ(metadata.toString(), metadataText);

    // An empty header key prints as ": x" in the unmatched part.
    const PatchData patch{metadata, "100100", "12", {{"omschrijving", "Folder"}, {"", "x"}}};
    EXPECT_EQ(patch.toString(),
              "PatchData(articleNumber=100100, orderAmount: 12, unmatched: {omschrijving: Folder, : x}, )\n    " + metadataText);

    // The rid "#30:0" is given but does not appear in RestoreData's text.
    const RestoreData restore{metadata, "#30:0", "100100", "10", {}};
    EXPECT_EQ(restore.toString(), "RestoreData(articleNumber=100100, orderAmount: 10, unmatched: {}, )\n    " + metadataText);
}

// The tsv is the reference. Its cells hold a comma, embedded quotes and non-ASCII text, which each
// other format must reproduce exactly.
TEST(RecordsTest, TheSmallPatchSetReadsAlikeInEveryFormat)
{
    const QList<PatchData> reference = parsePatch(appFixture("patch_small.tsv"), "Sheet1");
    ASSERT_EQ(reference.size(), 3);
    EXPECT_EQ(reference.at(0).articleNumber, "100100");
    EXPECT_EQ(reference.at(0).unmatched, (Unmatched{{"omschrijving", "Folder, zomer"}}));
    EXPECT_EQ(reference.at(1).orderAmount, "+12");
    EXPECT_EQ(reference.at(1).unmatched, (Unmatched{{"omschrijving", "Flyer \"groot\""}}));
    EXPECT_EQ(reference.at(2).orderAmount, "3.7");
    EXPECT_EQ(reference.at(2).unmatched, (Unmatched{{"omschrijving", QString::fromUtf8("Kaart Zürich")}}));

    for (const auto &[file, sheet] : QList<std::pair<QString, QString>>{
             {"patch_small_comma.csv", "Sheet1"}, {"patch_small_semicolon.csv", "Sheet1"}, {"patch_small.ods", "Blad1"}}) {
        const QList<PatchData> records = parsePatch(appFixture(file), sheet);
        ASSERT_EQ(records.size(), reference.size()) << file.toStdString();
        for (qsizetype i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records.at(i).articleNumber, reference.at(i).articleNumber) << file.toStdString() << i;
            EXPECT_EQ(records.at(i).orderAmount, reference.at(i).orderAmount) << file.toStdString() << i;
            EXPECT_EQ(records.at(i).unmatched, reference.at(i).unmatched) << file.toStdString() << i;
            EXPECT_EQ(records.at(i).metadata.lineNumber, QString::number(i + 1));
            // fileName is the bare name of each fixture, so it differs per format while the
            // records match.
            EXPECT_EQ(records.at(i).metadata.fileName, file);
        }
    }
}

// Each sheet that yields no records must name its cause: a missing quantity header, the header
// repeated (omschrijving), or an empty sheet name, which is reported as SheetNames.nothing.
TEST(RecordsTest, SheetsThatGiveNoRecordsNameWhatIsWrong)
{
    const QString workbook = appFixture("orders.xlsx");
    EXPECT_EQ(failureOf([&] { parsePatch(workbook, "Zonder aantal"); }),
              "MissingHeadersException({PatchDataHeaders.orderAmount})");
    EXPECT_EQ(failureOf([&] { parsePatch(workbook, "Dubbele kop"); }), "DuplicateHeadersException({omschrijving})");
    // A patch sheet tried as a restore sheet first (as the form does) lacks only the record id.
    EXPECT_EQ(failureOf([&] { parseRestore(workbook, "Bestellimieten"); }),
              "MissingHeadersException({RestoreDataHeaders.rid})");
    EXPECT_EQ(failureOf([&] { parsePatch(workbook, ""); }), "MissingSheetsException({SheetNames.nothing})");
}

// restore.tsv has eight rows with a rid column. "10K" is kept verbatim here and is only rejected
// later in the restore stage.
TEST(RecordsTest, HandMadeRestoreSheet)
{
    const QList<RestoreData> records = parseRestore(appFixture("restore.tsv"), "Sheet1");
    ASSERT_EQ(records.size(), 8);
    EXPECT_EQ(records.at(0).rid, "#30:0");
    EXPECT_EQ(records.at(0).articleNumber, "100100");
    EXPECT_EQ(records.at(0).orderAmount, "10");
    EXPECT_EQ(records.at(0).unmatched, (Unmatched{{"opmerking", "terug naar 10"}}));
    EXPECT_EQ(records.at(5).orderAmount, "10K");
    EXPECT_EQ(records.at(7).rid, "#30:99");
    EXPECT_EQ(records.at(7).metadata.lineNumber, "8");
}

// The header row has two empty headers (columns 2 and 4), and no DuplicateHeadersException is
// thrown for them. The second data row has a single cell.
TEST(RecordsTest, ColumnsWithoutHeaderShareTheEmptyKeyAndShortRowsArePadded)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, "blank_headers.tsv",
                                   "artikelnr.\t\tmax. bestel. Hoev.\t\textra\n"
                                   "A1\tleft\t5\tright\te\n"
                                   "A2\n");
    const QList<PatchData> records = parsePatch(file, "Sheet1");
    ASSERT_EQ(records.size(), 2);
    // The rightmost of the header-less columns wins, at the place of the first.
    EXPECT_EQ(records.at(0).unmatched, (Unmatched{{"", "right"}, {"extra", "e"}}));
    // Cells missing from a short row read as empty strings, so orderAmount is "" and every
    // unmatched key is still present.
    EXPECT_EQ(records.at(1).articleNumber, "A2");
    EXPECT_EQ(records.at(1).orderAmount, "");
    EXPECT_EQ(records.at(1).unmatched, (Unmatched{{"", ""}, {"extra", ""}}));
    // parentName is the last path component of the temporary directory.
    EXPECT_EQ(records.at(0).metadata.parentName, QFileInfo(dir.path()).fileName());
}

}  // namespace
