/*
 * Tests DataParser on tab-separated sheets. It finds a header row, maps header texts to
 * RestoreDataHeaders through jsonToMappedEnum, and calls a row callback with each later row, that
 * row's index and the parser, collecting the results. The helpers below build a real file through
 * Tsv, parse it with the record callback, and use failureOf to catch one exception type and return
 * its text. Three failures are covered: a missing sheet, missing headers and duplicate headers.
 */
#include "spreadsheet/data_parser.h"
#include "spreadsheet/json_to_mapped_enum.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

enum class SheetNames { nothing };
enum class RestoreDataHeaders { rid, articleNumber, orderAmount };

// These names are what the exception texts print, e.g.
// "MissingHeadersException({RestoreDataHeaders.rid})".
QString toString(SheetNames) { return QStringLiteral("SheetNames.nothing"); }
QString toString(RestoreDataHeaders value)
{
    switch (value) {
    case RestoreDataHeaders::rid: return QStringLiteral("RestoreDataHeaders.rid");
    case RestoreDataHeaders::articleNumber: return QStringLiteral("RestoreDataHeaders.articleNumber");
    case RestoreDataHeaders::orderAmount: return QStringLiteral("RestoreDataHeaders.orderAmount");
    }
    return {};
}

namespace {

using Parser = DataParser<SheetNames, RestoreDataHeaders, QString>;

// The enum values jsonToMappedEnum may map to; a name that matches none of them throws
// std::invalid_argument, as the last test shows.
const QList<RestoreDataHeaders> kAllHeaders = {RestoreDataHeaders::rid, RestoreDataHeaders::articleNumber,
                                              RestoreDataHeaders::orderAmount};

// Requires all three headers, including "@rid", so a sheet without an @rid column fails.
OrderedMap<QString, RestoreDataHeaders> restoreHeaders()
{
    return jsonToMappedEnum<RestoreDataHeaders>(
        {{"@rid", "rid"}, {"artikelnr.", "articleNumber"}, {"max. bestel. Hoev.", "orderAmount"}}, kAllHeaders);
}

// Leaves out rid, so an "@rid" column, if present, counts as unmatched.
OrderedMap<QString, RestoreDataHeaders> patchHeaders()
{
    return jsonToMappedEnum<RestoreDataHeaders>({{"artikelnr.", "articleNumber"}, {"max. bestel. Hoev.", "orderAmount"}},
                                                kAllHeaders);
}

// A spreadsheet from tab-separated text, via a real file.
struct Tsv {
    // Must be declared before spreadsheet: members are built in declaration order, and writeFile
    // writes into dir.
    QTemporaryDir dir;
    Spreadsheet spreadsheet;
    explicit Tsv(const QByteArray &text) : spreadsheet(writeFile(dir, "s.tsv", text)) { spreadsheet.readSync(); }
};

// Fields come back trimmed and the index is the zero-based sheet row. For example, " A1 \t 5" in
// row 3 gives "A1=5@3".
QString record(const QStringList &row, int index, const Parser &parser)
{
    return parser.getField(row, RestoreDataHeaders::articleNumber) + "=" + parser.getField(row, RestoreDataHeaders::orderAmount)
           + "@" + QString::number(index);
}

// The sheet name defaults to "Sheet1", the name a delimited file's only sheet gets; passing
// another name makes that sheet missing.
QList<QString> parse(const Spreadsheet &spreadsheet, OrderedMap<QString, RestoreDataHeaders> headers,
                     const QString &sheet = "Sheet1")
{
    Parser parser(record, std::move(headers), {{sheet, SheetNames::nothing}}, spreadsheet, SheetNames::nothing);
    return parser.parse();
}

template <typename Exception>
QString failureOf(const Spreadsheet &spreadsheet, OrderedMap<QString, RestoreDataHeaders> headers,
                  const QString &sheet = "Sheet1")
{
    try {
        parse(spreadsheet, std::move(headers), sheet);
    } catch (const Exception &error) {
        // The exception's what() and its toString() must carry the same text.
        EXPECT_EQ(error.what(), error.toString().toStdString());
        return error.toString();
    }
    // A distinct result, so a test shows a parse that did not throw instead of passing silently.
    return "no failure";
}

}  // namespace

TEST(DataParserTest, HeaderRowBelowTitlesAndRowIndexes)
{
    // Title is row 0 and the empty line is row 1, so the header is row 2 and data starts at index
    // 3.
    const Tsv tsv("Title\n\nartikelnr.\tmax. bestel. Hoev.\n A1 \t 5\n\t\nA2\t6\n");
    // The header is in row 2; an empty row between data rows is mapped too.
    EXPECT_EQ(parse(tsv.spreadsheet, patchHeaders()), (QList<QString>{"A1=5@3", "=@4", "A2=6@5"}));
    const Tsv headerOnly("artikelnr.\tmax. bestel. Hoev.\n");
    EXPECT_TRUE(parse(headerOnly.spreadsheet, patchHeaders()).isEmpty());
}

TEST(DataParserTest, TheThreeFailures)
{
    // "Blad1" is not a sheet here, so the mapped sheet is reported as missing.
    const Tsv tsv("artikelnr.\tmax. bestel. Hoev.\nA\t1\n");
    EXPECT_EQ(failureOf<MissingSheetsException>(tsv.spreadsheet, patchHeaders(), "Blad1"),
              "MissingSheetsException({SheetNames.nothing})");
    EXPECT_EQ(failureOf<MissingHeadersException>(tsv.spreadsheet, restoreHeaders()),
              "MissingHeadersException({RestoreDataHeaders.rid})");
    // Letter case matters.
    const Tsv cased("Artikelnr.\tmax. bestel. Hoev.\n");
    EXPECT_EQ(failureOf<MissingHeadersException>(cased.spreadsheet, patchHeaders()),
              "MissingHeadersException({RestoreDataHeaders.articleNumber})");
    const Tsv empty("");
    EXPECT_EQ(failureOf<MissingHeadersException>(empty.spreadsheet, restoreHeaders()),
              "MissingHeadersException({RestoreDataHeaders.rid, RestoreDataHeaders.articleNumber, RestoreDataHeaders.orderAmount})");
    // The two trailing empty header cells are not reported; only the repeated "artikelnr." is.
    const Tsv doubled("artikelnr.\tx\tartikelnr.\tmax. bestel. Hoev.\t\t\n1\t2\t3\t4\t5\t6\n");
    EXPECT_EQ(failureOf<DuplicateHeadersException>(doubled.spreadsheet, patchHeaders()),
              "DuplicateHeadersException({artikelnr.})");
    // Two empty header cells are fine.
    const Tsv blanks("artikelnr.\t\t\tmax. bestel. Hoev.\nA\t\t\t1\n");
    EXPECT_EQ(parse(blanks.spreadsheet, patchHeaders()), QList<QString>{"A=1@1"});
}

TEST(DataParserTest, HeaderSearchLimitsAndBestMatch)
{
    // Ten title rows push the header to row index 10, which the header search does not reach, so
    // both headers are reported missing.
    QByteArray eleven;
    for (int i = 0; i < 10; ++i)
        eleven += "title\n";
    eleven += "artikelnr.\tmax. bestel. Hoev.\n";
    const Tsv late(eleven);
    EXPECT_EQ(failureOf<MissingHeadersException>(late.spreadsheet, patchHeaders()),
              "MissingHeadersException({RestoreDataHeaders.articleNumber, RestoreDataHeaders.orderAmount})");
    // Rows 2 and 5 each hold two of three texts; the later one's gap is reported.
    const Tsv partial("x\n@rid\tartikelnr.\ny\nz\nartikelnr.\tmax. bestel. Hoev.\n");
    EXPECT_EQ(failureOf<MissingHeadersException>(partial.spreadsheet, restoreHeaders()),
              "MissingHeadersException({RestoreDataHeaders.rid})");
}

TEST(DataParserTest, UnmatchedColumnsOfABackupFile)
{
    Spreadsheet spreadsheet(fixture("backup.tsv"));
    spreadsheet.readSync();
    QList<OrderedMap<QString, QString>> unmatched;
    // Collects each row's unmatched columns. restoreHeaders maps three of the backup's four
    // columns, so "@description" is left over.
    Parser parser(
        [&](const QStringList &row, int, const Parser &p) {
            unmatched.append(p.getUnmatched(row));
            return p.getField(row, RestoreDataHeaders::rid);
        },
        restoreHeaders(), {{"Sheet1", SheetNames::nothing}}, spreadsheet, SheetNames::nothing);
    EXPECT_EQ(parser.parse(), (QList<QString>{"#12:34", "#12:35"}));
    EXPECT_EQ(unmatched[0], (OrderedMap<QString, QString>{{"@description", "Folder \"A4\""}}));

    // The trailing empty header cell still gives an unmatched entry, keyed by the empty text,
    // holding "world".
    const Tsv extra("artikelnr.\tmax. bestel. Hoev.\tnote\t\n1\t2\thello\tworld\n");
    OrderedMap<QString, QString> got;
    Parser patch([&](const QStringList &row, int, const Parser &p) { got = p.getUnmatched(row); return QString(); },
                 patchHeaders(), {{"Sheet1", SheetNames::nothing}}, extra.spreadsheet, SheetNames::nothing);
    patch.parse();
    EXPECT_EQ(got, (OrderedMap<QString, QString>{{"note", "hello"}, {"", "world"}}));
}

TEST(DataParserTest, MappedEnumRejectsUnknownNames)
{
    const auto mapped = jsonToMappedEnum<RestoreDataHeaders>({{"artikelnr.", "articleNumber"}}, kAllHeaders);
    EXPECT_EQ(mapped.value("artikelnr."), RestoreDataHeaders::articleNumber);
    // "colour" names no RestoreDataHeaders value, so the mapping throws.
    EXPECT_THROW(jsonToMappedEnum<RestoreDataHeaders>({{"x", "colour"}}, kAllHeaders), std::invalid_argument);
}
