/*
 * Tests the zip-based readers end to end: picking the format from archive content; the messages
 * for empty, encrypted, old binary, truncated and corrupt files; value-to-text conversion; table
 * normalisation; and the xlsx and ods decoders on fixtures and on packages built in memory.
 * Packages are built with makeZip and written with writeFile. They are then read either through
 * Spreadsheet::readSync, which yields cleaned Sheet texts, or through
 * SpreadsheetDecoder::decodeBytes, which exposes raw SpreadsheetTable values. Several tests read
 * each cell twice, bare and with an empty comment spliced in, to check that the one-pass scanners
 * and the general XML reader give the same result.
 */
#include "spreadsheet/cell_value.h"
#include "spreadsheet/ods_decoder.h"
#include "spreadsheet/spreadsheet.h"
#include "spreadsheet/spreadsheet_decoder.h"
#include "spreadsheet/xlsx_decoder.h"
#include "spreadsheet/zip_archive.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <stdexcept>

namespace {

// Returns the spreadsheet by value once it is read. A failed read throws out of here, so tests
// that expect a failure use readFailure.
Spreadsheet read(const QString &path)
{
    Spreadsheet spreadsheet(path);
    spreadsheet.readSync();
    return spreadsheet;
}

// Returns the exception text, or "no failure" when the read succeeds, so tests can compare
// messages as plain strings.
std::string readFailure(const QString &path)
{
    Spreadsheet spreadsheet(path);
    try {
        spreadsheet.readSync();
    } catch (const std::exception &error) {
        // A failed read must leave the spreadsheet without sheets; this check runs for each
        // failure seen through this helper.
        EXPECT_TRUE(spreadsheet.isEmpty()) << "a failed read added sheets";
        return error.what();
    }
    return "no failure";
}

// Decodes bytes held in memory, with no Spreadsheet and no file. The resulting decoder is dropped,
// so only the message matters.
std::string decodeFailure(const QByteArray &bytes)
{
    try {
        SpreadsheetDecoder::decodeBytes(bytes);
    } catch (const std::exception &error) {
        return error.what();
    }
    return "no failure";
}

// The mimetype entry of an ODS package. The tests put it under the name mimetype, and
// FormatComesFromContent shows that this entry, not the file name, decides the format.
const QByteArray kOdsMime = "application/vnd.oasis.opendocument.spreadsheet";

// Wraps table markup in a minimal content.xml. The namespace prefixes are bound to one-letter
// URIs, and styles go into automatic-styles ahead of the body.
QByteArray odsContent(const QByteArray &tables, const QByteArray &styles = {})
{
    return "<?xml version=\"1.0\"?><office:document-content xmlns:office=\"o\" xmlns:table=\"t\" xmlns:text=\"x\""
           " xmlns:style=\"s\" xmlns:fo=\"f\"><office:automatic-styles>" + styles
           + "</office:automatic-styles><office:body><office:spreadsheet>" + tables
           + "</office:spreadsheet></office:body></office:document-content>";
}

// Builds a package of just mimetype and content.xml and decodes it in memory, for tests that look
// at SpreadsheetTable values directly.
std::unique_ptr<SpreadsheetDecoder> decodeOds(const QByteArray &tables, const QByteArray &styles = {})
{
    return SpreadsheetDecoder::decodeBytes(makeZip({{"mimetype", kOdsMime}, {"content.xml", odsContent(tables, styles)}}));
}

// Builds a minimal xlsx with one worksheet, named " S " with blanks around it, which the tests
// look up as S. The shared strings part and its relationship are added only when sharedStrings is
// non-empty.
QByteArray xlsxWith(const QByteArray &sheetData, const QByteArray &styles, const QByteArray &sharedStrings = {})
{
    if (!sharedStrings.isEmpty()) {
        return makeZip({
            {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                "<sheets><sheet name=\" S \" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
             "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"http://schemas."
             "openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId3\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
             "Target=\"sharedStrings.xml\"/></Relationships>"},
            {"xl/styles.xml", styles},
            {"xl/sharedStrings.xml", sharedStrings},
            {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
        });
    }
    // Without shared strings, the relationships name only the worksheet and styles, so a t="s"
    // cell has no table to index; MalformedPartsFail expects "out of range" for it.
    return makeZip({
        {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\" S \" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"http://schemas."
         "openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/styles.xml", styles},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
    });
}

// The s attribute in the tests indexes these cellXfs: 0 general, 1 built-in id 14 with a custom
// code, 2 id 20 (read as a time of day), 3 custom 165, 4 custom 0.0, 5 text @, and 6 to 8 fills 2
// to 4 (indexed 64, theme 4, rgb FFFFFF00). There are nine entries, so s=9 is one past the end.
const QByteArray kStyles =
    "<styleSheet><numFmts><numFmt numFmtId=\"165\" formatCode=\"d-mmm-yy\"/><numFmt numFmtId=\"166\" formatCode=\"0.0\"/>"
    "<numFmt numFmtId=\"167\" formatCode=\"@\"/><numFmt numFmtId=\"14\" formatCode=\"m/d/yyyy\"/></numFmts>"
    "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
    "<fill><patternFill><bgColor indexed=\"64\"/></patternFill></fill>"
    "<fill><patternFill><bgColor theme=\"4\"/></patternFill></fill>"
    "<fill><patternFill><bgColor rgb=\"FFFFFF00\"/></patternFill></fill></fills>"
    "<cellStyleXfs><xf/></cellStyleXfs><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"20\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf fillId=\"2\"/><xf fillId=\"3\"/>"
    "<xf fillId=\"4\"/></cellXfs></styleSheet>";

// Reads the sheet through a real file with kStyles and no shared strings, and returns sheet S
// after cleaning. The temporary directory lasts only for the call.
QList<QStringList> xlsxRows(const QByteArray &sheetData)
{
    QTemporaryDir dir;
    return read(writeFile(dir, "t.xlsx", xlsxWith(sheetData, kStyles))).getSheet("S").data();
}

}  // namespace

TEST(ZipSpreadsheetTest, FormatComesFromContent)
{
    QTemporaryDir dir;
    // An ODS named .xlsx is read as ODS.
    const QByteArray ods = makeZip({{"mimetype", kOdsMime},
                                    {"content.xml", odsContent("<table:table table:name=\"T\"><table:table-row>"
                                                               "<table:table-cell><text:p>x</text:p></table:table-cell>"
                                                               "</table:table-row></table:table>")}});
    // The file is named .xlsx but holds an ODS mimetype, and table T is found: the bytes, not the
    // extension, pick the decoder.
    EXPECT_EQ(read(writeFile(dir, "ods.xlsx", ods)).getSheet("T").data(), QList<QStringList>{{"x"}});
    // A mimetype of another OpenDocument kind is refused even though xl/workbook.xml is present.
    EXPECT_EQ(decodeFailure(makeZip({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"xl/workbook.xml", "<w/>"}})),
              "Spreadsheet format unsupported");
    // An archive with neither a mimetype nor a workbook entry gets the same message.
    EXPECT_EQ(decodeFailure(makeZip({{"other.xml", "<a/>"}})), "Spreadsheet format unsupported");
    // The part after the colon is the zip library's own reason for not_a_zip.xlsx.
    EXPECT_EQ(readFailure(fixture("not_a_zip.xlsx")), "The file is not a readable zip archive: Not a zip archive");
    // Only the shared part of the message is checked for the truncated archive.
    EXPECT_NE(readFailure(fixture("truncated.xlsx")).find("not a readable zip archive"), std::string::npos);
}

// Files that cannot be read say why in the user's terms: an empty file (of any extension), a
// password-protected xlsx (an encrypted package in an OLE compound file) and an old binary
// workbook under a new name. Neither compound file is mistaken for the other.
TEST(ZipSpreadsheetTest, EmptyEncryptedAndOldBinaryFilesSayWhatTheyAre)
{
    QTemporaryDir dir;
    // An empty file fails with a message naming its full path, whatever the extension; the string
    // literals convert to QString for the loop.
    for (const QString extension : {"xlsx", "xlsm", "ods"}) {
        const QString path = writeFile(dir, "empty." + extension, "");
        EXPECT_EQ(readFailure(path), "The file " + path.toStdString() + " is empty");
    }
    // The fixture bytes are loaded once and written under three names, so the message depends on
    // the bytes and not on the extension.
    const QByteArray encrypted = [] {
        QFile file(fixture("password_protected.xlsx"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    for (const char *name : {"locked.xlsx", "locked.xlsm", "locked.ods"}) {
        const QString path = writeFile(dir, name, encrypted);
        EXPECT_EQ(readFailure(path), "The file " + path.toStdString()
                                         + " is password-protected (encrypted); save it without a password to read it");
    }
    // This fixture is also a compound file, yet it gets the older-binary message rather than the
    // password one.
    EXPECT_EQ(readFailure(fixture("old_binary.xlsx")),
              "The file " + fixture("old_binary.xlsx").toStdString()
                  + " is an older binary office file (such as .xls), not xlsx, xlsm or ods");
}

// An ODS saved with a password (by LibreOffice) is a zip archive whose parts are encrypted; its
// manifest says so, and the read says so. A package whose content is broken for another reason
// keeps its own error, a manifest that only names the element elsewhere included.
TEST(ZipSpreadsheetTest, AnOdsSavedWithAPasswordSaysSo)
{
    // Unlike the compound file above, this fixture is a zip archive, and it still gets the
    // password message.
    EXPECT_EQ(readFailure(fixture("password_protected.ods")),
              "The file " + fixture("password_protected.ods").toStdString()
                  + " is password-protected (encrypted); save it without a password to read it");

    // The content stops after <office:body>, so it fails as malformed XML. The three manifests are
    // none, one naming encryption-data.xml only as a file path, and one naming content.xml.
    const QByteArray broken = "<office:document-content><office:body>";
    const QByteArray manifestStart = "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">";
    // None of these manifests marks content.xml as encrypted, so the failure must come from the
    // broken content.
    for (const QByteArray &manifest :
         {QByteArray(), manifestStart + "<manifest:file-entry manifest:full-path=\"encryption-data.xml\"/></manifest:manifest>",
          manifestStart + "<manifest:file-entry manifest:full-path=\"content.xml\"/></manifest:manifest>"}) {
        std::map<std::string, QByteArray> entries{{"mimetype", kOdsMime}, {"content.xml", broken}};
        if (!manifest.isEmpty())
            entries["META-INF/manifest.xml"] = manifest;
        // A failure is required first, so a package that read by mistake cannot pass the password
        // check.
        const std::string failure = decodeFailure(makeZip(entries));
        EXPECT_NE(failure, "no failure");
        // Only the word password is searched for, so any wording of the encrypted message would be
        // caught.
        EXPECT_EQ(failure.find("password"), std::string::npos) << failure;
    }
}

TEST(ZipSpreadsheetTest, CorruptEntryAndInflateBudget)
{
    // 2 << 20 is 2 MiB of zeros. That is above the 1 MiB given at construction and below the 4 MiB
    // given to read, yet the read still throws.
    QByteArray big(2 << 20, '\0');
    const QByteArray zipBytes = makeZip({{"big", big}});
    ZipArchive archive(zipBytes, 1 << 20);
    EXPECT_THROW(archive.read("big", 4 << 20), std::runtime_error);
    // A missing entry throws rather than giving empty bytes.
    EXPECT_THROW(archive.read("missing", 4 << 20), std::runtime_error);

    // Flip bytes inside the deflated data: the checksum or the inflater must catch it.
    QByteArray corrupt = makeZip({{"xl/workbook.xml", QByteArray(4000, 'w')}, {"tail", "x"}});
    // XOR with 0x5A changes any byte, so both positions are sure to differ from what makeZip
    // wrote.
    corrupt[60] = char(corrupt[60] ^ 0x5A);
    corrupt[70] = char(corrupt[70] ^ 0x5A);
    EXPECT_NE(decodeFailure(corrupt), "no failure");
}

TEST(ZipSpreadsheetTest, ValuesBecomeTexts)
{
    // Integers print without a decimal point.
    EXPECT_EQ(CellValue(std::int64_t(42)).toText(), "42");
    EXPECT_EQ(CellValue(std::int64_t(-7)).toText(), "-7");
    // A double keeps a fraction even when it is whole, as 3.0 shows, so integer and real values
    // stay apart in text.
    EXPECT_EQ(CellValue(2.5).toText(), "2.5");
    EXPECT_EQ(CellValue(3.0).toText(), "3.0");
    // 0.000001 is still printed in full, while 0.0000001 switches to exponent form.
    EXPECT_EQ(CellValue(0.000001).toText(), "0.000001");
    EXPECT_EQ(CellValue(0.0000001).toText(), "1e-7");
    // Large magnitudes switch to exponent form too, with an explicit + and no zero padding in the
    // exponent.
    EXPECT_EQ(CellValue(1e21).toText(), "1e+21");
    EXPECT_EQ(CellValue(true).toText(), "true");
    // A default CellValue is empty and prints as the empty string.
    EXPECT_EQ(CellValue().toText(), "");
}

TEST(ZipSpreadsheetTest, NormalisationCutsAndPads)
{
    // Three rows of one, four and zero cells, with style indexes for the first row only.
    SpreadsheetTable table;
    table.rows = {{CellValue(QString("a"))},
                  {CellValue(QString("b")), CellValue(QString("c")), CellValue(QString("d")), CellValue(QString("e"))},
                  {}};
    // Each row of styles is one index per cell; the first row has just the index 0.
    table.styles = {{0}, {}, {}};
    table.maxRows = 2;
    table.maxCols = 3;
    // With maxRows 2 the empty third row is dropped. With maxCols 3 row 0 is padded from one cell
    // to three and row 1 is cut from four to three.
    SpreadsheetDecoder::normalizeTable(table);
    ASSERT_EQ(table.rows.size(), 2);
    // Padding uses empty CellValues.
    EXPECT_EQ(table.rows[0], (QList<CellValue>{CellValue(QString("a")), CellValue(), CellValue()}));
    EXPECT_EQ(table.rows[1].size(), 3);
    // Style rows are padded to the same width with -1.
    EXPECT_EQ(table.styles[0], (QList<std::int32_t>{0, -1, -1}));
}

TEST(ZipSpreadsheetTest, EmptyTableIsStillListed)
{
    const auto decoder = decodeOds("<table:table table:name=\"Empty\"><table:table-row><table:table-cell/>"
                                   "</table:table-row></table:table>");
    QTemporaryDir dir;
    // A table element with no rows at all still gives a sheet listed by name, and that sheet is
    // empty.
    const QString path = writeFile(dir, "e.ods", makeZip({{"mimetype", kOdsMime},
        {"content.xml", odsContent("<table:table table:name=\"Empty\"/>")}}));
    const Spreadsheet spreadsheet = read(path);
    EXPECT_EQ(spreadsheet.getSheets(), QStringList{"Empty"});
    EXPECT_TRUE(spreadsheet.getSheet("Empty").isEmpty());
}

TEST(XlsxTest, FilesWrittenByOtherPrograms)
{
    // openpyxl: shared strings, numbers, a built-in date format, times, booleans, gaps and a merge.
    const Spreadsheet openpyxl = read(fixture("openpyxl.xlsx"));
    // Sheet names come in workbook order.
    EXPECT_EQ(openpyxl.getSheets(), (QStringList{"Orders", "Second sheet"}));
    const Sheet orders = openpyxl.getSheet("Orders");
    EXPECT_EQ(orders.getRow(0), (QStringList{"artikelnr.", "max. bestel. Hoev.", "prijs", "datum", "tijd", "actief", "notitie"}));
    // openpyxl's own date format (id 164, no "#0") is not one of the date formats: the serial stays.
    EXPECT_EQ(orders.getRow(1), (QStringList{"A-100", "12", "2.5", "44927", "18:00:00", "true", "spaced text"}));
    // 1e-7 uses the same conversion as CellValue, a serial with a fraction stays a plain number,
    // and the line break inside the text becomes &hrt.
    EXPECT_EQ(orders.getRow(2), (QStringList{"A-200", "-3", "1e-7", "45108.52083333334", "06:00:00", "false", "line1&hrtline2"}));
    // Row 3 is empty in the file and reads as seven empty texts, the full width of the sheet.
    EXPECT_EQ(orders.getRow(3), (QStringList(7, QString())));
    // Cells covered by the merge read as empty, and far sits in the last column.
    EXPECT_EQ(orders.getRow(5), (QStringList{"A-600", "600", "merged", "", "", "", "far"}));
    // Only the filled cell has FFFFFF00; the cell below it has the default FFFFFFFF.
    EXPECT_EQ(orders.style()[1][0].backgroundColor(), "FFFFFF00");
    EXPECT_EQ(orders.style()[2][0].backgroundColor(), "FFFFFFFF");
    // Four rows of four columns: only B2 and D4 hold values, so a blank row is three tabs.
    EXPECT_EQ(openpyxl.getSheet("Second sheet").toString(), "\t\t\t\n\tonly B2\t\t\n\t\t\t\n\t\t\t3\n");

    // LibreOffice's xlsx has the same grid.
    EXPECT_EQ(read(fixture("libreoffice.xlsx")).getSheet("Orders").getRow(5), orders.getRow(5));

    // SheetJS, with shared and with inline strings: the same sheet; date format 14 becomes a date.
    for (const char *name : {"sheetjs_shared.xlsx", "sheetjs_inline.xlsx"}) {
        // The fixtures with shared strings and with inline strings give the same text for each
        // sheet.
        const Spreadsheet sheetjs = read(fixture(name));
        EXPECT_EQ(sheetjs.getSheets(), (QStringList{"Data", "Tiny"})) << name;
        // Dates come out as ISO text with milliseconds, the missing date in the last row stays
        // empty, and S & <3> shows references decoded.
        EXPECT_EQ(sheetjs.getSheet("Data").toString(),
                  "artikelnr.\tmax. bestel. Hoev.\tprijs\tactief\tdatum\n"
                  "S-1\t10\t0.1\ttrue\t2023-01-01T00:00:00.000\n"
                  "S-2\t20\t12345678901\tfalse\t2023-07-01T12:00:00.000\n"
                  "S & <3>\t30\t-2.5\ttrue\t\n") << name;
    }
}

TEST(XlsxTest, AbsoluteTargetsAndInlineRuns)
{
    // Worksheet, styles and shared strings all named from the package root; an inline string of
    // two runs; a shared string of two runs.
    const Sheet sheet = read(fixture("absolute_targets.xlsx")).getSheet("Data");
    // The second cell joins the two runs of a shared string, the third is a date, and the fourth
    // joins the two inline runs.
    EXPECT_EQ(sheet.getRow(0), (QStringList{"shared", "run two", "2023-01-01T00:00:00.000", "inline"}));
    // The inline cell's fill comes from a styles part found from the package root.
    EXPECT_EQ(sheet.style()[0][3].backgroundColor(), "FF00FF00");
}

TEST(XlsxTest, NumberFormatsAndCellPlacement)
{
    // Row 1 tests dates, row 2 times, and row 4 the 0.0 and @ formats, a childless D4, a boolean
    // and a formula string. Row 3 is left out.
    const QList<QStringList> rows = xlsxRows(
        "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>44927</v></c><c r=\"C1\" s=\"1\"><v>45108</v></c>"
        "<c r=\"D1\" s=\"1\"><v>44927.5</v></c><c r=\"E1\" s=\"3\"><v>44927</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" s=\"2\"><v>0.75</v></c><c r=\"B2\" s=\"2\"><v>1.25</v></c><c r=\"C2\" s=\"2\"><v>0.7</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" s=\"4\"><v>5</v></c><c r=\"B4\" s=\"4\"><v>5.25</v></c><c r=\"C4\" s=\"5\"><v>00123</v></c>"
        "<c r=\"D4\" s=\"6\"/><c r=\"E4\" t=\"b\"><v>1</v></c><c r=\"F4\" t=\"str\"><v>f</v></c></row>");
    // Custom code m/d/yyyy under id 14 still gives a date; d-mmm-yy under 165 keeps the number.
    EXPECT_EQ(rows[0], (QStringList{"2023-01-01T00:00:00.000", "", "2023-07-01T00:00:00.000", "2023-01-01T12:00:00.000", "44927", ""}));
    // Id 20 keeps only the time of day. 0.75 gives 18:00:00 and 1.25 drops the whole day for
    // 06:00:00. 0.7 as a double lies just below 16:48:00, and the seconds are cut, not rounded, so
    // it reads 16:47:59.
    EXPECT_EQ(rows[1], (QStringList{"18:00:00", "06:00:00", "16:47:59", "", "", ""}));
    // The missing row 3 reads as six empty texts: the sheet is six wide because row 4 reaches F.
    EXPECT_EQ(rows[2], QStringList(6, QString()));
    // A cell without children adds nothing; the next cell fills the gap.
    EXPECT_EQ(rows[3], (QStringList{"5", "5.25", "00123", "", "true", "f"}));
}

TEST(XlsxTest, FillColours)
{
    QTemporaryDir dir;
    // s 6 to 8 pick fills 2 to 4 of kStyles. D1 uses s=9, one past the nine cellXfs, and E1 has no
    // s.
    const Spreadsheet spreadsheet = read(writeFile(dir, "f.xlsx", xlsxWith(
        "<row r=\"1\"><c r=\"A1\" s=\"6\"><v>1</v></c><c r=\"B1\" s=\"7\"><v>1</v></c><c r=\"C1\" s=\"8\"><v>1</v></c>"
        "<c r=\"D1\" s=\"9\" t=\"str\"><v>1</v></c><c r=\"E1\"><v>1</v></c></row>", kStyles)));
    // The style list of the first row.
    const QList<Style> styles = spreadsheet.getSheet("S").style()[0];
    EXPECT_EQ(styles[0].backgroundColor(), "FFFFFFFF");  // indexed 64: the system colour
    EXPECT_EQ(styles[1].backgroundColor(), "null");      // a theme colour
    EXPECT_EQ(styles[2].backgroundColor(), "FFFFFF00");
    // s equal to the number of cell styles appends no entry: the next entries move up.
    EXPECT_EQ(styles[3], Style());
    EXPECT_EQ(styles[4], Style());
}

TEST(XlsxTest, SerialDatesIgnoreTimeZones)
{
    // New York has a different offset in January and July, yet both serials give midnight, so no
    // local time zone enters the conversion.
    qputenv("TZ", "America/New_York");
    EXPECT_EQ(XlsxDecoder::serialToDateText(44927, true), "2023-01-01T00:00:00.000");
    EXPECT_EQ(XlsxDecoder::serialToDateText(45108, true), "2023-07-01T00:00:00.000");
    // TZ is restored so the remaining tests run in the usual zone.
    qunsetenv("TZ");
    // Letters count from A = 1 in base 26, so AZ is 1·26 + 26 = 52 and BA is 2·26 + 1 = 53.
    EXPECT_EQ(XlsxDecoder::lettersToNumeric("AZ"), 52);
    EXPECT_EQ(XlsxDecoder::lettersToNumeric("BA"), 53);
    // Lower-case letters are accepted, and the pair is column then row, both counted from 1.
    EXPECT_EQ(XlsxDecoder::cellCoordsFromCellId("b7"), (std::pair<std::int64_t, std::int64_t>{2, 7}));
}

TEST(XlsxTest, MalformedPartsFail)
{
    QTemporaryDir dir;
    const auto failure = [&](const QByteArray &sheetData, const QByteArray &styles = kStyles) {
        return readFailure(writeFile(dir, "m.xlsx", xlsxWith(sheetData, styles)));
    };
    // Each failure is found by a fragment of its message. The cases are: a row without r, a cell
    // without r, a value that is not a number, a shared-string index with no table, a formula with
    // no value, and an unclosed cell.
    EXPECT_NE(failure("<row><c r=\"A1\"><v>1</v></c></row>").find("has no number"), std::string::npos);
    EXPECT_NE(failure("<row r=\"1\"><c><v>1</v></c></row>").find("has no reference"), std::string::npos);
    EXPECT_NE(failure("<row r=\"1\"><c r=\"A1\"><v>x1</v></c></row>").find("is not a number"), std::string::npos);
    EXPECT_NE(failure("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>").find("out of range"), std::string::npos);
    EXPECT_NE(failure("<row r=\"1\"><c r=\"A1\"><f>1+1</f></c></row>").find("has no value"), std::string::npos);
    EXPECT_NE(failure("<row r=\"1\"><c r=\"A1\"><v>1</v></row>").find("malformed XML"), std::string::npos);
    // A style sheet without cellXfs fails even when the sheet holds no cells.
    EXPECT_NE(failure("<row r=\"1\"/>", "<styleSheet/>").find("cellXfs"), std::string::npos);
    // A stray cell at the far corner would lay out 17 billion cells.
    EXPECT_NE(readFailure(fixture("far_cell.xlsx")).find("too large"), std::string::npos);
    // Extreme row numbers fail or read without overflowing the counts.
    EXPECT_NE(failure("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"9223372036854775807\"><c r=\"A1\"><v>1</v></c></row>")
                  .find("too large"), std::string::npos);
    // The lowest int64 row number reads as a one-row sheet holding 1, without overflowing.
    EXPECT_EQ(xlsxRows("<row r=\"-9223372036854775808\"><c r=\"A1\"><v>1</v></c></row>"), QList<QStringList>{{"1"}});
}

TEST(XlsxTest, EntitiesAreNeverExpanded)
{
    // The expected text holds &b; as it stands, so the reference is kept as text and not replaced
    // by any declared value.
    EXPECT_EQ(read(fixture("entities.xlsx")).getSheet("Data").getRow(0), QStringList{"&b;&A"});
}

TEST(OdsTest, FilesWrittenByLibreOffice)
{
    const Spreadsheet spreadsheet = read(fixture("libreoffice.ods"));
    EXPECT_EQ(spreadsheet.getSheets(), (QStringList{"Orders", "Second sheet"}));
    const Sheet orders = spreadsheet.getSheet("Orders");
    // Three repeated rows are padded with empty cells, so a sheet can grow wide with them but not
    // tall.
    EXPECT_EQ(orders.rowCount(), 7);  // a million trailing repeated rows cost nothing
    // Unlike the xlsx serial 44927, the ODS date becomes ISO text, because ODS stores the cell as
    // a date value.
    EXPECT_EQ(orders.getRow(1), (QStringList{"A-100", "12", "2.5", "2023-01-01T00:00:00.000", "18:00:00", "true", "spaced text"}));
    // A covered cell of the merge reads as an empty cell.
    EXPECT_EQ(orders.getRow(5), (QStringList{"A-600", "600", "merged", "", "", "", "far"}));
    // A tab written as a mark.
    EXPECT_EQ(orders.getRow(6)[0], "tab&tab;here");
    // The fill here is written in ODS style, yet it comes out in the same ARGB form as the xlsx
    // fill.
    EXPECT_EQ(orders.style()[1][0].backgroundColor(), "FFFFFF00");
    // In the second sheet only the fourth column of row 4 holds a value.
    EXPECT_EQ(spreadsheet.getSheet("Second sheet").getRow(3), (QStringList{"", "", "", "3"}));
}

// A table kept as texts holds the texts its values give, in the same shape: row gaps, repeated
// rows and cells, ragged rows and trailing empty rows and cells alike.
TEST(ZipSpreadsheetTest, TablesKeptAsTextsMatchTheirValues)
{
    // Two repeated empty rows; three repeated rows, each with a spaced text and a float repeated
    // over two columns; a row with an empty cell and a boolean; then nine repeated empty rows.
    const QByteArray ods = makeZip({{"mimetype", kOdsMime}, {"content.xml", odsContent(
        "<table:table table:name=\"T\"><table:table-row table:number-rows-repeated=\"2\"/>"
        "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell><text:p> a  b </text:p></table:table-cell>"
        "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"float\" office:value=\"2.5\"/>"
        "</table:table-row><table:table-row><table:table-cell/><table:table-cell office:value-type=\"boolean\""
        " office:boolean-value=\"true\"/></table:table-row><table:table-row table:number-rows-repeated=\"9\"/>"
        "</table:table>")}});
    // The xlsx counterpart leaves gaps before row 2 and between rows 2 and 5, ends on an empty row
    // 8, and holds a tab in an inline string at D5.
    const QByteArray xlsx = xlsxWith("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>"
                                     "<row r=\"5\"><c r=\"A5\"><v>7</v></c><c r=\"D5\" t=\"inlineStr\"><is><t>x\ty</t></is></c></row>"
                                     "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>0</v></c></row><row r=\"8\"/>",
                                     kStyles, "<sst><si><t>shared</t></si></sst>");
    // Each package is decoded twice: as values, and with Keep::Texts.
    for (const QByteArray &bytes : {ods, xlsx}) {
        const auto values = SpreadsheetDecoder::decodeBytes(bytes);
        const auto texts = SpreadsheetDecoder::decodeBytes(bytes, SpreadsheetBudget(), SpreadsheetDecoder::Keep::Texts);
        ASSERT_EQ(values->tables().keys(), texts->tables().keys());
        for (const QString &name : values->tables().keys()) {
            const SpreadsheetTable &valueTable = *values->tables().find(name);
            const SpreadsheetTable &textTable = *texts->tables().find(name);
            QList<QStringList> expected;
            for (const QList<CellValue> &row : valueTable.rows) {
                QStringList rowTexts;
                // The expected text of each cell is toText followed by the same cleaning that a
                // Sheet applies.
                for (const CellValue &value : row)
                    rowTexts.append(Sheet::convertSpecialCharactersOnCell(value.toText()));
                expected.append(rowTexts);
            }
            // With Keep::Texts the value rows stay empty and the texts array holds the cells.
            EXPECT_TRUE(textTable.rows.isEmpty());
            // The texts must match the cleaned values in shape too: ragged rows, repeats and
            // trailing empty cells.
            EXPECT_EQ(textTable.texts.toRows(), expected) << name.toStdString();
            EXPECT_EQ(textTable.styles, valueTable.styles);
            // The bounds stay the same in both modes, so the later normalisation cuts both alike.
            EXPECT_EQ(std::pair(textTable.maxRows, textTable.maxCols), std::pair(valueTable.maxRows, valueTable.maxCols));
        }
    }
    QTemporaryDir dir;
    // Through Spreadsheet, the nine trailing empty rows are dropped and the two leading ones kept.
    // That gives six rows, each three cells wide, with " a  b " cleaned to "a b".
    EXPECT_EQ(read(writeFile(dir, "t.ods", ods)).getSheet("T").data(),
              (QList<QStringList>{{"", "", ""}, {"", "", ""}, {"a b", "2.5", "2.5"}, {"a b", "2.5", "2.5"}, {"a b", "2.5", "2.5"}, {"", "true", ""}}));
}

TEST(OdsTest, MarksRepeatsAndTypes)
{
    const Sheet sheet = read(fixture("marks.ods")).getSheet("Marks");
    // The date with an offset comes out in UTC with Z, and the duration as hh:mm:ss, matching
    // dateText and timeText below.
    EXPECT_EQ(sheet.toString(),
              "a&hrtb\tc&tab;d\te f\tg h\tspan\n"
              "true\tfalse\t2023-01-15T00:00:00.000\t2023-01-15T09:30:00.000Z\t01:05:09\n"
              "m\t\t\t\tn\n"
              "twice\t\t\t\t\n"
              "twice\t\t\t\t\n");
    // Only the fifth cell of row 3 has a fill; its neighbour keeps the default style.
    EXPECT_EQ(sheet.style()[2][4].backgroundColor(), "FFFFFF00");
    EXPECT_EQ(sheet.style()[2][3], Style());

    // The table name has blanks around it and is looked up as T. The style late is defined after
    // the table, yet its cell still gets it.
    const auto decoder = decodeOds(
        "<table:table table:name=\" T \"><table:table-row><table:table-cell><text:p> a  </text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"float\" office:value=\"3\"/>"
        "<table:table-cell office:value-type=\"float\" office:value=\"2.5\"/>"
        "<table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"/>"
        "<table:table-cell table:style-name=\"late\"><text:p>x</text:p></table:table-cell></table:table-row>"
        "</table:table><style:style style:name=\"late\" style:family=\"table-cell\">"
        "<style:table-cell-properties fo:background-color=\"transparent\"/></style:style>");
    // value returns a copy, so the reference binds to a temporary that lives as long as the
    // reference.
    const SpreadsheetTable &table = decoder->tables().value("T");
    // Raw values keep their blanks; the cleaning happens only when a Sheet is built.
    EXPECT_EQ(table.rows[0][0], CellValue(QString(" a  ")));
    // A float with no fraction becomes an integer value.
    EXPECT_EQ(table.rows[0][1], CellValue(std::int64_t(3)));
    EXPECT_EQ(table.rows[0][2], CellValue(2.5));
    // A percentage keeps its fraction, 0.25, and does not become 25.
    EXPECT_EQ(table.rows[0][3], CellValue(0.25));
    // The keyword transparent is upper-cased and given the FF prefix, like a hex colour.
    EXPECT_EQ(table.styleAt(0, 4)->background(), "FFTRANSPARENT");
}

TEST(OdsTest, HostileAndMalformedFiles)
{
    // The repeat counts of this fixture would lay out too many cells, so the read refuses it.
    EXPECT_NE(readFailure(fixture("repeat_bomb.ods")).find("too large"), std::string::npos);
    QTemporaryDir dir;
    const auto failure = [&](const QByteArray &tables, const QByteArray &styles = {}) {
        return readFailure(writeFile(dir, "m.ods", makeZip({{"mimetype", kOdsMime}, {"content.xml", odsContent(tables, styles)}})));
    };
    // A huge empty run between two values.
    EXPECT_NE(failure("<table:table table:name=\"T\"><table:table-row><table:table-cell><text:p>a</text:p></table:table-cell>"
                      "<table:table-cell table:number-columns-repeated=\"2000000000\"/><table:table-cell><text:p>b</text:p>"
                      "</table:table-cell></table:table-row></table:table>").find("too large"), std::string::npos);
    // A count of 999999999 spaces in one text:s is refused as too many blanks.
    EXPECT_NE(failure("<table:table table:name=\"T\"><table:table-row><table:table-cell><text:p>a<text:s text:c=\"999999999\"/>"
                      "</text:p></table:table-cell></table:table-row></table:table>").find("blanks"), std::string::npos);
    // A huge count after a small one must not overflow the running total of blanks.
    EXPECT_NE(failure("<table:table table:name=\"T\"><table:table-row><table:table-cell><text:p>a<text:s text:c=\"2\"/>"
                      "<text:s text:c=\"9223372036854775807\"/></text:p></table:table-cell></table:table-row></table:table>")
                  .find("blanks"), std::string::npos);
    // A table without table:name fails.
    EXPECT_NE(failure("<table:table><table:table-row/></table:table>").find("table:name"), std::string::npos);
    // A repeat count must be a number.
    EXPECT_NE(failure("<table:table table:name=\"T\"><table:table-row table:number-rows-repeated=\"x\"/></table:table>")
                  .find("repeat count"), std::string::npos);
    // A date value must be ISO 8601.
    EXPECT_NE(failure("<table:table table:name=\"T\"><table:table-row><table:table-cell office:value-type=\"date\""
                      " office:date-value=\"soon\"/></table:table-row></table:table>").find("ISO 8601"), std::string::npos);
    // A style without style:family fails even with no tables at all.
    EXPECT_NE(failure("", "<style:style style:name=\"a\"/>").find("style:family"), std::string::npos);
    // An unclosed table fails as malformed XML.
    EXPECT_NE(failure("<table:table table:name=\"T\">").find("malformed XML"), std::string::npos);
    // A package with only a mimetype fails and names the missing content.xml.
    EXPECT_NE(readFailure(writeFile(dir, "n.ods", makeZip({{"mimetype", kOdsMime}}))).find("content.xml"), std::string::npos);
}

// Each cell twice: as written, which the content's one-pass cell scanner may take, and with a
// comment at '|', inside the cell or before it, which leaves the cell to the general reader (a
// comment adds no text). Texts, styles and failures must be the same.
TEST(OdsTest, CellScannerAgreesWithGeneralReader)
{
    // In each cell, '|' marks where an empty comment goes: before the cell or inside it. The cases
    // cover repeats, styles, value types, blanks, references, CR LF, several paragraphs, spans,
    // tabs, CDATA, a nested table, and spacing inside tags.
    const QList<QByteArray> cells = {
        "|<table:table-cell office:value-type=\"float\" office:value=\"3\" calcext:value-type=\"float\"/>",
        "<table:table-cell office:value-type=\"string\">|<text:p>plain</text:p></table:table-cell>",
        "<table:table-cell>|<text:p> a  b\t</text:p></table:table-cell>",
        "<table:table-cell>|<text:p>a &amp; b &lt;c&gt; &#x41;&#10;&bogus;</text:p></table:table-cell>",
        "<table:table-cell>|<text:p>cr\r\nlf&#13;&#10;</text:p></table:table-cell>",
        "<table:table-cell>|<text:p>one</text:p><text:p>two</text:p><text:p/></table:table-cell>",
        "<table:table-cell>|<text:p/></table:table-cell>",
        "<table:table-cell>|<text:p></text:p></table:table-cell>",
        "<table:table-cell>|</table:table-cell>",
        "<table:table-cell office:value-type='string'>|<text:p text:style-name=\"P1\">x</text:p></table:table-cell>",
        "<table:table-cell>|\n  <text:p>spaced</text:p>\n</table:table-cell>",
        "|<table:covered-table-cell/>",
        "<table:covered-table-cell>|<text:p>covered</text:p></table:covered-table-cell>",
        "<table:table-cell table:number-columns-repeated=\"3\">|<text:p>r</text:p></table:table-cell>",
        "|<table:table-cell table:number-columns-repeated=\" 2 \" table:style-name=\"ce1\"/>",
        "<table:table-cell table:style-name=\"ce1\" office:value-type=\"float\" office:value=\"1.5\">|<text:p>1,5</text:p>"
        "</table:table-cell>",
        "|<table:table-cell table:style-name=\"none\" office:value-type=\"boolean\" office:boolean-value=\"TRUE\"/>",
        "|<table:table-cell office:value-type=\"date\" office:date-value=\"2023-01-15T09:30:00+01:00\"/>",
        "|<table:table-cell office:value-type=\"time\" office:time-value=\"PT01H05M09S\"/>",
        "|<table:table-cell office:value-type=\"float\" office:value=\"1\" table:formula=\"of:=TRUE()\"/>",
        "|<table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"/>",
        "|<table:table-cell office:value-type=\"float\" office:value='2' office:value=\"3\"/>",
        "<table:table-cell>|<text:p>a<text:span>b</text:span></text:p></table:table-cell>",
        "<table:table-cell>|<text:p>a<text:s text:c=\"2\"/>b<text:tab/>c<text:line-break/>d</text:p></table:table-cell>",
        "<table:table-cell>|loose<text:p>x</text:p></table:table-cell>",
        "<table:table-cell table:style-name=\"c&amp;e\">|<text:p>x</text:p></table:table-cell>",
        "<table:table-cell>|<text:p>x</text:p></table:table-cell >",
        "<table:table-cell >|<text:p >x</text:p ></table:table-cell>",
        "<table:table-cell>|<text:p><![CDATA[<raw>]]></text:p></table:table-cell>",
        "<table:table-cell>|<table:table table:name=\"inner\"><table:table-row><table:table-cell><text:p>in</text:p>"
        "</table:table-cell></table:table-row></table:table><text:p>out</text:p></table:table-cell>",
    };
    // These must fail in both forms: a bad repeat count, a bad or missing value, a bad date, a
    // mismatched end tag, a '<' in an attribute, an unquoted value, a missing blank between
    // attributes, and an unclosed paragraph.
    const QList<QByteArray> failingCells = {
        "|<table:table-cell table:number-columns-repeated=\"x\"/>",
        "|<table:table-cell office:value-type=\"float\" office:value=\"abc\"/>",
        "|<table:table-cell office:value-type=\"date\" office:date-value=\"soon\"/>",
        "|<table:table-cell office:value-type=\"float\"/>",
        "<table:table-cell>|<text:p>x</text:p></table:covered-table-cell>",
        "|<table:table-cell office:value=\"<\"/>",
        "|<table:table-cell office:value=3/>",
        "|<table:table-cell office:value-type=\"float\"office:value=\"3\"/>",
        "<table:table-cell>|<text:p>x</table:table-cell>",
    };
    // ce1 gives a hex fill, so the colours in the outcome show whether both readers apply styles
    // alike.
    const QByteArray styles = "<style:style style:name=\"ce1\" style:family=\"table-cell\">"
                              "<style:table-cell-properties fo:background-color=\"#ffff00\"/></style:style>";
    QTemporaryDir dir;
    // Gives the sheet text and every background colour as one string, or the message without its
    // byte position, so a success and a failure compare alike.
    const auto outcome = [&](const QByteArray &rows) {
        const QByteArray content = odsContent("<table:table table:name=\"T\">" + rows + "</table:table>", styles);
        const QString path = writeFile(dir, "c.ods", makeZip({{"mimetype", kOdsMime}, {"content.xml", content}}));
        try {
            const Sheet sheet = read(path).getSheet("T");
            QString colours;
            for (const QList<Style> &row : sheet.style()) {
                for (const Style &style : row)
                    colours += style.backgroundColor() + QLatin1Char(' ');
            }
            // '|' separates the texts from the colours, so a change in either shows.
            return (sheet.toString() + "|" + colours).toStdString();
        } catch (const std::exception &error) {
            // Where the XML breaks differs by the comment's bytes.
            return QString::fromUtf8(error.what()).remove(QRegularExpression(" \\(at byte \\d+\\)")).toStdString();
        }
    };
    // Each row opens with a plain first cell, so the cell under test is never the first in its
    // row.
    for (const QByteArray &cell : cells + failingCells) {
        const QByteArray row = "<table:table-row><table:table-cell><text:p>first</text:p></table:table-cell>";
        // The bare form may be taken by the scanner.
        const QByteArray fast = row + QByteArray(cell).replace("|", "") + "</table:table-row>";
        // The comment forces the general reader.
        const QByteArray general = row + QByteArray(cell).replace("|", "<!---->") + "</table:table-row>";
        EXPECT_EQ(outcome(fast), outcome(general)) << cell.constData();
    }

    // A table larger than the reader's window, so that cells are cut at the end of the bytes read
    // so far: still the general reader's result.
    QByteArray fastRows;
    QByteArray generalRows;
    // Three hundred rows of every cell give more than 300000 bytes, so cells are cut at the edge
    // of the bytes read so far.
    for (int r = 0; r < 300; ++r) {
        QByteArray row = "<table:table-row>";
        for (const QByteArray &cell : cells)
            row += cell;
        row += "</table:table-row>";
        fastRows += QByteArray(row).replace("|", "");
        generalRows += QByteArray(row).replace("|", "<!---->");
    }
    const std::string fastOutcome = outcome(fastRows);
    // This guards that the content is in fact larger than the reader's window.
    EXPECT_GT(fastRows.size(), 300000);
    // rfind with position 0 only tests whether the outcome starts with ods.
    EXPECT_EQ(fastOutcome.rfind("ods", 0), std::string::npos) << fastOutcome;
    // Both large tables must give the same result, cut cells included.
    EXPECT_EQ(fastOutcome, outcome(generalRows));
}

TEST(OdsTest, DateAndTimeTexts)
{
    // A bare date gets midnight and .000.
    EXPECT_EQ(OdsDecoder::dateText("2023-01-15"), "2023-01-15T00:00:00.000");
    EXPECT_EQ(OdsDecoder::dateText("2023-01-15T10:30:00"), "2023-01-15T10:30:00.000");
    // Fractions of a second keep all their digits; only a missing fraction becomes .000.
    EXPECT_EQ(OdsDecoder::dateText("2023-01-15T10:30:00.123456"), "2023-01-15T10:30:00.123456");
    // An offset is taken off and the result marked Z: 00:30 at +01:00 is 23:30 UTC the day before.
    EXPECT_EQ(OdsDecoder::dateText("2023-01-15T00:30:00+01:00"), "2023-01-14T23:30:00.000Z");
    // An ISO 8601 duration becomes hh:mm:ss.
    EXPECT_EQ(OdsDecoder::timeText("PT12H30M00S"), "12:30:00");
    // A year far outside the range of dates fails instead of overflowing.
    EXPECT_THROW(OdsDecoder::dateText("999999-01-01"), std::runtime_error);
}

// Each cell twice: as written, which the worksheet's one-pass cell scanner may take, and with a
// comment at '|' inside the cell, which only the general reader takes (a comment adds no
// token). Both must give the same texts, styles and failures.
TEST(XlsxTest, CellScannerAgreesWithGeneralReader)
{
    // Two shared strings: zero, and one split into the runs o and ne.
    const QByteArray shared = "<sst><si><t>zero</t></si><si><r><t>o</t></r><r><t>ne</t></r></si></sst>";
    // In each cell, '|' marks where an empty comment goes inside the cell. The cases cover shared,
    // formula, boolean, error and inline strings, number formats, a childless cell, repeated and
    // prefixed attributes, spacing inside tags, lower-case references, an extension list and a
    // cell nested in a foreign element.
    const QList<QByteArray> cells = {
        "<c r=\"A1\">|<v>42</v></c>",
        "<c r=\"A1\" t=\"s\">|<v>1</v></c>",
        "<c t='s' r='B1' s='8'>|<v>0</v></c>",
        "<c s=\"1\"  r=\"C1\"\n\tt=\"n\">|<v>44927.5</v></c>",
        "<c r=\"A1\" t=\"str\">|<v>line&#10;two &amp; &lt;3&gt; &#x41;&bogus;</v></c>",
        "<c r=\"A1\" t=\"str\">|<v>cr\r\nlf</v></c>",
        "<c r=\"A1\" t=\"str\">|<f>A2&amp;\"x\"</f><v>cached</v></c>",
        "<c r=\"A1\">|<f t=\"shared\" ref=\"A1:A3\" si=\"0\"/><v>7</v></c>",
        "<c r=\"A1\">|<v>3</v><f>1+2</f></c>",
        "<c r=\"A1\" t=\"b\">|<v>1</v></c>",
        "<c r=\"A1\" t=\"b\">|<v>0</v></c>",
        "<c r=\"A1\" t=\"e\">|<v>#DIV/0!</v></c>",
        "<c r=\"A1\" t=\"inlineStr\">|<is><t>plain</t></is></c>",
        "<c r=\"A1\" t=\"inlineStr\">|<is><t xml:space=\"preserve\"> a &amp; b </t></is></c>",
        "<c r=\"A1\" t=\"inlineStr\">|<is><r><t>run </t></r><r><rPr><b/></rPr><t>two</t></r></is></c>",
        "<c r=\"A1\" t=\"inlineStr\">|<is> <t>x</t> </is></c>",
        "<c r=\"A1\" t=\"inlineStr\">|<is><t/></is></c>",
        "<c r=\"A1\" t=\"str\">|<v/></c>",
        "<c r=\"A1\" t=\"str\">|<v></v></c>",
        "<c r=\"A1\" t=\"str\">|<v><![CDATA[<raw>]]></v></c>",
        "<c r=\"A1\" s=\"4\">|<v>5</v></c>",
        "<c r=\"A1\" s=\"5\">|<v>00123</v></c>",
        "<c r=\"A1\" s=\"2\">|<v> 0.75 </v></c>",
        "<c r=\"D1\" s=\"6\">|</c><c r=\"E1\"><v>1</v></c>",
        "<c r=\"A1\" r=\"C1\" s=\"1\" s=\"2\">|<v>1</v></c>",
        "<c r=\"A1\" x:t=\"s\" xmlns:x=\"u\">|<v>1</v></c>",
        "<c r = \"A1\">|<v>1</v></c>",
        "<c r=\"A1\">|<x:v xmlns:x=\"u\">1</x:v><v>2</v></c>",
        "<c r=\"A1\">|<v>1</v><v>2</v></c>",
        "<c r=\"A1\">|<v >1</v ></c >",
        "<c r=\"a1\">|<v>1</v></c>",
        "<c r=\"A1\" t=\"s\"><v>1</v>|<extLst><ext/></extLst></c>",
        "<c\tr=\"B1\">|<v>2</v></c>",
        "<x><c r=\"A1\">|<v>1</v></c></x><c r=\"B1\">|<v>2</v></c>",
    };
    // These must fail in both forms: a blank body, a shared cell with only a formula, an inline
    // cell with <v>, index 2 where only 0 and 1 exist, an s that is not a number, s=99 past the
    // nine cellXfs, a cell without r, and mismatched or unclosed tags.
    const QList<QByteArray> failingCells = {
        "<c r=\"A1\">| </c>",
        "<c r=\"A1\" t=\"s\">|<f>x</f></c>",
        "<c r=\"A1\" t=\"inlineStr\">|<v>1</v></c>",
        "<c r=\"A1\" t=\"s\">|<v>2</v></c>",
        "<c r=\"A1\" s=\"x\">|<v>1</v></c>",
        "<c r=\"A1\" s=\"99\">|<v>1</v></c>",
        "<c s=\"1\">|<v>1</v></c>",
        "<c r=\"A1\">|<v>1</v></x></c>",
        "<c r=\"A1\">|<v>1<v></c>",
    };
    QTemporaryDir dir;
    // The same outcome string as in the ODS test, here with shared strings in the package.
    const auto outcome = [&](const QByteArray &sheetData) {
        const QString path = writeFile(dir, "c.xlsx", xlsxWith(sheetData, kStyles, shared));
        try {
            const Sheet sheet = read(path).getSheet("S");
            QString styles;
            for (const QList<Style> &row : sheet.style()) {
                for (const Style &style : row)
                    styles += style.backgroundColor() + QLatin1Char(' ');
            }
            return (sheet.toString() + "|" + styles).toStdString();
        } catch (const std::exception &error) {
            // Where the XML breaks differs by the comment's bytes.
            return QString::fromUtf8(error.what()).remove(QRegularExpression(" \\(at byte \\d+\\)")).toStdString();
        }
    };
    for (const QByteArray &cell : cells + failingCells) {
        // A newline and indent come before the cell, so the scanner has to skip white space.
        const QByteArray row = "<row r=\"1\">\n  ";
        const QByteArray fast = row + QByteArray(cell).replace("|", "") + "\n</row>";
        const QByteArray general = row + QByteArray(cell).replace("|", "<!---->") + "\n</row>";
        // Texts, colours and failures must all agree.
        EXPECT_EQ(outcome(fast), outcome(general)) << cell.constData();
    }
    // Row tags: as written, and with the row number written `r = ".."`, which the scanner leaves
    // to the general reader.
    const QList<QByteArray> rowCases = {
        "<row r=\"2\" spans=\"1:3\"><c r=\"B2\"><v>1</v></c></row>",
        "<row r=\"1\"/><row r='3' r=\"9\"> <c r=\"A3\"><v>1</v></c> </row >\n<row r=\"4\"></row>",
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><x><row r=\"2\"><c r=\"A2\"><v>2</v></c></row></x>",
        "<row r=\"1\"><x><row r=\"2\"><c r=\"A2\"><v>2</v></c></row></x><c r=\"B1\"><v>3</v></c></row>",
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1\"><c r=\"A1\"><v>2</v></c></row>",
        "<row><c r=\"A1\"><v>1</v></c></row>",
        "<row r=\"x\"><c r=\"A1\"><v>1</v></c></row>",
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c></rows>",
    };
    // Replacing every r= with r = also spaces the r of each cell, so both the row tags and the
    // cells go to the general reader.
    for (const QByteArray &rows : rowCases)
        EXPECT_EQ(outcome(rows), outcome(QByteArray(rows).replace("r=", "r = "))) << rows.constData();

    // A sheet larger than one inflate step, so that cells are cut at the end of the inflated
    // bytes: still the general reader's result.
    QByteArray fastSheet;
    QByteArray generalSheet;
    // Three hundred rows, larger than one inflate step.
    for (int r = 1; r <= 300; ++r) {
        const QByteArray number = QByteArray::number(r);
        QByteArray row = "<row r=\"" + number + "\">";
        for (const QByteArray &cell : cells) {
            // Each cell is copied before its references are rewritten, so the cell list stays
            // unchanged for the next row.
            QByteArray placed(cell);
            // A1 to E1 become the current row's references; on row 12, for example, r="C1" becomes
            // r="C12", and ref="A1:A3" becomes A12:A3.
            for (const char *column : {"A", "B", "C", "D", "E"})
                placed.replace(QByteArray(column) + "1", column + number);
            row += placed;
        }
        row += "</row>";
        fastSheet += QByteArray(row).replace("|", "");
        generalSheet += QByteArray(row).replace("|", "<!---->");
    }
    // The bare sheet is read first, and its outcome is compared below.
    const std::string fastOutcome = outcome(fastSheet);
    EXPECT_GT(fastSheet.size(), 300000);
    EXPECT_EQ(fastOutcome.rfind("xlsx", 0), std::string::npos) << fastOutcome;
    EXPECT_EQ(fastOutcome, outcome(generalSheet));
}

// Many sheets over many cell formats: the formats are held once, not once per sheet, and the
// sheets still get their own cells' fills.
TEST(XlsxTest, SheetsShareTheCellFormats)
{
    // The shared prefix of the relationship type URIs.
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // Both sheets name relationship r1, so they read the same worksheet part.
    const auto decoder = SpreadsheetDecoder::decodeBytes(makeZip({
        {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"A\" r:id=\"r1\"/><sheet name=\"B\" r:id=\"r1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"r1\" Type=\"" + rel
                                           + "worksheet\" Target=\"s.xml\"/><Relationship Id=\"r2\" Type=\"" + rel
                                           + "styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/styles.xml", kStyles},
        {"xl/s.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" s=\"8\"><v>1</v></c></row></sheetData></worksheet>"},
    }));
    // value returns copies, so each reference binds to a temporary kept alive for its scope.
    const SpreadsheetTable &a = decoder->tables().value("A");
    const SpreadsheetTable &b = decoder->tables().value("B");
    // The palette of parsed cell formats is one shared list, not a copy for each table.
    EXPECT_TRUE(a.stylePalette.isSharedWith(b.stylePalette));
    // Each sheet's own cell still resolves s=8 to the rgb fill.
    EXPECT_EQ(a.styleAt(0, 0)->background(), "FFFFFF00");
    EXPECT_EQ(b.styleAt(0, 0)->background(), "FFFFFF00");
}

TEST(XlsxTest, RowsStyledAlikeKeepTheirOwnStyles)
{
    // Consecutive rows with equal style lists share one; padding one row must not touch another.
    QTemporaryDir dir;
    // s=8 is the rgb fill. The sheet is three wide because row 4 reaches C, so every other row is
    // padded to three columns.
    const Sheet sheet = read(writeFile(dir, "s.xlsx", xlsxWith(
        "<row r=\"1\"><c r=\"A1\" s=\"8\"><v>1</v></c><c r=\"B1\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" s=\"8\"><v>2</v></c><c r=\"B2\"><v>2</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" s=\"8\"><v>3</v></c></row>"
        "<row r=\"4\"><c r=\"A4\"><v>4</v></c><c r=\"B4\" s=\"8\"><v>4</v></c><c r=\"C4\" s=\"8\"><v>4</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" s=\"8\"><v>5</v></c><c r=\"B5\"><v>5</v></c></row>", kStyles))).getSheet("S");
    std::vector<std::string> colours;
    for (const QList<Style> &row : sheet.style()) {
        QStringList line;
        for (const Style &style : row)
            line << style.backgroundColor();
        colours.push_back(line.join(' ').toStdString());
    }
    // Rows 1 and 2 have equal style lists, and row 3 after padding does too. Row 4 differs and row
    // 5 matches the first rows again, and padding never changes a neighbouring row.
    EXPECT_EQ(colours, (std::vector<std::string>{"FFFFFF00 FFFFFFFF FFFFFFFF", "FFFFFF00 FFFFFFFF FFFFFFFF",
                                                 "FFFFFF00 FFFFFFFF FFFFFFFF", "FFFFFFFF FFFFFF00 FFFFFF00",
                                                 "FFFFFF00 FFFFFFFF FFFFFFFF"}));
}

TEST(XlsxTest, SharedStringScannerAgreesWithGeneralReader)
{
    // As in the cell test: '|' becomes nothing (the one-run scanner may take the string) or a
    // comment (only the general reader does).
    const QList<QByteArray> strings = {
        "<si>|<t>plain</t></si>",
        "<si>|<t>a&amp;b&#10;c &lt;&#x263A;&gt; &bogus;</t></si>",
        "<si>|<t xml:space=\"preserve\"> spaced </t></si>",
        "<si>|\n  <t>around</t>\n</si>",
        "<si>|<t/></si>",
        "<si>|<t></t></si>",
        "<si>|<t>cr\r\nlf</t></si>",
        "<si>|<r><t>o</t></r><r><rPr><b/></rPr><t>ne</t></r></si>",
        "<si>|<t>base</t><rPh sb=\"0\" eb=\"1\"><t>phonetic</t></rPh></si>",
        "<si>|<t><![CDATA[data]]></t></si>",
        "<x><si>|<t>nested</t></si></x>",
        "<si>|<t>one</t><t>two</t></si>",
    };
    // The two tables differ only in the comments, so any difference in the texts comes from the
    // scanner.
    QByteArray fastSst = "<sst>";
    QByteArray generalSst = "<sst>";
    // One cell per shared string, pointing at index i.
    QByteArray row = "<row r=\"1\">";
    for (int i = 0; i < strings.size(); ++i) {
        fastSst += QByteArray(strings[i]).replace("|", "");
        generalSst += QByteArray(strings[i]).replace("|", "<!---->");
        // Each cell claims A1, yet each is appended as the next column, so the row holds one text
        // per string, in order.
        row += "<c r=\"A1\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c>";
    }
    row += "</row>";
    QTemporaryDir dir;
    // Closes the sst, then reads the row through a file.
    const auto texts = [&](const QByteArray &sst) {
        // The string list is complete only once </sst> is added here.
        return read(writeFile(dir, "s.xlsx", xlsxWith(row, kStyles, sst + "</sst>"))).getSheet("S").getRow(0);
    };
    const QStringList fast = texts(fastSst);
    // Rich runs, phonetic runs, CDATA, nesting and several <t> elements must read the same through
    // both paths.
    EXPECT_EQ(fast, texts(generalSst));
    EXPECT_EQ(fast.first(), "plain");
    // One text per cell shows that no string was lost or merged.
    EXPECT_EQ(fast.size(), strings.size());
    // One string more than the cells name: an index past the end still fails.
    EXPECT_NE(readFailure(writeFile(dir, "o.xlsx", xlsxWith("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>",
                                                           kStyles, "<sst><si><t>a</t></si></sst>")))
                  .find("out of range"),
              std::string::npos);
}

// Formulas stored without a computed value, as openpyxl writes them (`<f>B2*2</f><v></v>`), read
// as empty cells; a value text that is no number still fails.
TEST(XlsxTest, FormulasWithoutValues)
{
    // The fixture stores formulas without computed values, and their cells read as empty.
    EXPECT_EQ(read(fixture("openpyxl_formulas.xlsx")).getSheet("Orders").data(),
              (QList<QStringList>{{"artikelnr.", "max. bestel. Hoev.", "dubbel", "som"},
                                  {"A-100", "12", "", ""},
                                  {"A-200", "5", "", ""},
                                  {"A-300", "", "", ""}}));
    // Whatever the number format, and also without a formula.
    const QList<QStringList> rows = xlsxRows("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" s=\"1\"><v></v></c>"
                                             "<c r=\"C1\" s=\"5\"><f>A1</f><v/></c><c r=\"D1\" s=\"8\"><v></v></c></row>");
    // A1 holds 1. B1 to D1 have empty values under a date, a text and a fill format, so trailing
    // empties are trimmed and the row is just 1.
    EXPECT_EQ(rows, QList<QStringList>{{"1"}});
    QTemporaryDir dir;
    // A value of one blank is not empty: it fails, and the message quotes the blank.
    EXPECT_NE(readFailure(writeFile(dir, "n.xlsx", xlsxWith("<row r=\"1\"><c r=\"A1\"><v> </v></c></row>", kStyles)))
                  .find("' ' is not a number"),
              std::string::npos);
}
