#include "spreadsheet/csv.h"
#include "spreadsheet/spreadsheet.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QList<QStringList> parse(const CSV &csv, const QString &text)
{
    return csv.parseLines(CSV::splitLines(text));
}

std::string failureOf(const CSV &csv, const QString &text)
{
    try {
        parse(csv, text);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "no failure";
}

QList<QStringList> readFile(const QString &path)
{
    Spreadsheet spreadsheet(path);
    spreadsheet.readSync();
    return spreadsheet.getSheet("Sheet1").data();
}

std::string readFailure(const QString &path)
{
    Spreadsheet spreadsheet(path);
    try {
        spreadsheet.readSync();
    } catch (const std::exception &error) {
        EXPECT_TRUE(spreadsheet.isEmpty());
        return error.what();
    }
    return "no failure";
}

}  // namespace

TEST(CsvTest, FieldsOfOneRow)
{
    const CSV csv = CSV::comma();
    struct Case { QString line; QStringList fields; };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {",a", {"", "a"}},
        {"a,", {"a"}},
        {"", {}},
        {"\"x,y\",z", {"x,y", "z"}},
        // A doubled quote inside a quoted field reads as one quote.
        {"\"say \"\"hi\"\"\",z", {"say \"hi\"", "z"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(csv.parseIncompleteRow(c.line), std::optional<QStringList>(c.fields)) << c.line.toStdString();
    EXPECT_EQ(csv.parseIncompleteRow(u"a,\"open"), std::nullopt);
    EXPECT_THROW(csv.parseIncompleteRow(u"ab\"c,d"), std::runtime_error);
}

TEST(CsvTest, MultilineRowsAndFailures)
{
    EXPECT_EQ(parse(CSV::comma(), "a,\"b\ncQ\",d"), (QList<QStringList>{{"a", "b\r\ncQ", "d"}}));
    EXPECT_EQ(failureOf(CSV::comma(), "ab\"c,d"), "Invalid row!");
    EXPECT_EQ(failureOf(CSV::comma(), "\"a\"b,c\nx\ny"), "incomplete or invalid last row");
    EXPECT_EQ(failureOf(CSV::comma(), "a,\"never closed\nb\nc"), "incomplete or invalid last row");
    EXPECT_EQ(failureOf(CSV::semicolon(), "a;\"b"), "incomplete or invalid last row");
    // With the tab settings a double quote is plain text.
    EXPECT_EQ(parse(CSV::tab(), "5\"\tx"), (QList<QStringList>{{"5\"", "x"}}));
}

TEST(CsvTest, UnclosedQuoteOverManyLinesStaysLinear)
{
    // Every line joins the pending row; the read must fail quickly, not re-scan the growing text.
    QString text = "\"open";
    for (int i = 0; i < 200000; ++i)
        text += "\nline without a quote";
    EXPECT_EQ(failureOf(CSV::comma(), text), "incomplete or invalid last row");
}

TEST(CsvTest, LineSplitting)
{
    EXPECT_EQ(CSV::splitLines(u"a\r\nb\rc\nd\n").size(), 4);
    EXPECT_TRUE(CSV::splitLines(u"").isEmpty());
    EXPECT_EQ(CSV::splitLines(u"\n\n").size(), 2);
}

TEST(DelimitedFileTest, FilesWrittenBySpreadsheetPrograms)
{
    // BOM, CRLF, quoted fields with separators, doubled quotes and a line break.
    EXPECT_EQ(readFile(fixture("comma_bom.csv")),
              (QList<QStringList>{{"artikelnr.", "max. bestel. Hoev.", "omschrijving"},
                                  {"A-100", "12", "Folder, A4"},
                                  {"A-200", "5", "Say \"hi\""},
                                  {"A-300", "7", "two\r&hrtlines"}}));
    // Quoted first field with semicolons: the comma pass fails, the semicolon pass still runs.
    EXPECT_EQ(readFile(fixture("semicolon.csv")),
              (QList<QStringList>{{"artikelnr.", "max. bestel. Hoev."}, {"B-1", "3"}, {"B-2", "4"}}));
    EXPECT_EQ(readFile(fixture("tab_separated.csv")), (QList<QStringList>{{"a", "b", "c"}, {"1", "2", "3"}}));
    // The backup file's form: a double quote is plain text in a tsv.
    EXPECT_EQ(readFile(fixture("backup.tsv")),
              (QList<QStringList>{{"artikelnr.", "max. bestel. Hoev.", "@rid", "@description"},
                                  {"A-100", "12", "#12:34", "Folder \"A4\""},
                                  {"A-200", "5", "#12:35", "Kaart"}}));
}

TEST(DelimitedFileTest, ChoiceOfSeparator)
{
    QTemporaryDir dir;
    // Unquoted semicolons: one field per row in the comma pass, then split at semicolons.
    EXPECT_EQ(readFile(writeFile(dir, "a.csv", "a;b\nc;d\n")), (QList<QStringList>{{"a", "b"}, {"c", "d"}}));
    // A quoted field after the first, which fails the comma pass with "Invalid row!".
    EXPECT_EQ(readFile(writeFile(dir, "b.csv", "a;\"b\"\n")), (QList<QStringList>{{"a", "b"}}));
    // An empty first line keeps the comma pass (no field is not one field).
    EXPECT_EQ(readFile(writeFile(dir, "c.csv", "\na;b\n")), (QList<QStringList>{{""}, {"a;b"}}));
    // A single column stays a single column.
    EXPECT_EQ(readFile(writeFile(dir, "d.csv", "a\nb\n")), (QList<QStringList>{{"a"}, {"b"}}));
    // An empty file, and one of nothing but a byte-order mark, give Sheet1 without rows.
    for (const char *content : {"", "\xEF\xBB\xBF"}) {
        Spreadsheet empty(writeFile(dir, "e.csv", content));
        empty.readSync();
        EXPECT_EQ(empty.getSheets(), QStringList{"Sheet1"});
        EXPECT_TRUE(empty.getSheet("Sheet1").isEmpty());
    }
    // The BOM variant reads like the plain one.
    EXPECT_EQ(readFile(writeFile(dir, "f.csv", "\xEF\xBB\xBF\"a\",b\n")), (QList<QStringList>{{"a", "b"}}));
}

TEST(DelimitedFileTest, BrokenFilesFailWithoutSheets)
{
    // An unclosed quote is not hidden by a later pass that reads one column.
    EXPECT_EQ(readFailure(fixture("unclosed_quote.csv")), "incomplete or invalid last row");
    EXPECT_EQ(readFailure(fixture("malformed_utf8.csv")), "The file is not valid UTF-8");
    QTemporaryDir dir;
    EXPECT_EQ(readFailure(writeFile(dir, "x.tsv", "a\t\x1B" "b\n")), "Invalid row!");
    EXPECT_NE(readFailure(dir.filePath("missing.csv")).find("Cannot open"), std::string::npos);
}

// LibreOffice's export with a semicolon separator, as Dutch spreadsheet users save their lists
// (text cells quoted, a separator and a line break inside quoted cells), with and without the
// byte-order mark that "CSV UTF-8" exports put in front.
TEST(DelimitedFileTest, SemicolonExportsOfSpreadsheetPrograms)
{
    const QList<QStringList> expected = {{"artikelnr.", "max. bestel. Hoev.", "omschrijving"},
                                         {"A-100", "12", "Folder A4; gevouwen"},
                                         {"A-200", "5", "Kaart\r&hrtmet twee regels"},
                                         {"A-300", "7", "Zeg \"hallo\""},
                                         {"A-400", "2.5", "prijs 1,50"}};
    EXPECT_EQ(readFile(fixture("libreoffice_semicolon.csv")), expected);
    EXPECT_EQ(readFile(fixture("libreoffice_semicolon_bom.csv")), expected);
    // The semicolon pass continues a quoted field over lines as the comma pass does.
    EXPECT_EQ(parse(CSV::semicolon(), "a;\"b\nc\";d"), (QList<QStringList>{{"a", "b\r\nc", "d"}}));
}

// When no pass reads the file, the failure reported is that of the pass whose separator the first
// line uses (outside quotes), not that of the first pass tried.
TEST(DelimitedFileTest, FailureOfTheSeparatorInUse)
{
    QTemporaryDir dir;
    // The comma pass fails on the first line, the semicolon pass on the second.
    EXPECT_EQ(readFailure(writeFile(dir, "s.csv", "\"x\";\"y\"\np;q\"r\n")), "Invalid row!");
    // A first line with commas keeps the comma pass's failure; here the semicolon pass fails otherwise.
    EXPECT_EQ(readFailure(writeFile(dir, "c.csv", "x,y\n\"a\";b\"\n")), "incomplete or invalid last row");
}
