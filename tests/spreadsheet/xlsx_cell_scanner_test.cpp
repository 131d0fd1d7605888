/*
 * Tests XlsxCellScanner's fast paths on raw worksheet and shared-string bytes. Each scan function
 * returns how many bytes it consumed and fills its out-parameters, or returns 0 to leave the input
 * to the general reader. The accepted cases fix which attributes and children are captured. The
 * rejected lists fix the shapes that must fall through, so a change to the scanner has to keep
 * both lists true.
 */
#include "spreadsheet/xlsx_cell_scanner.h"

#include <gtest/gtest.h>

#include <string>

// Which shapes the scanner takes itself (the whole cell, with its parts) and which it leaves to
// the general reader; that both give the same sheet is checked with the xlsx decoder.
TEST(XlsxCellScannerTest, TakesCommonShapes)
{
    XlsxCellScanner::Cell cell;
    const std::string plain = "\n  <c r=\"B7\" s=\"3\" t=\"s\"><v>12</v></c><c r=\"C7\"/>";
    // Leading white space is consumed, and the count stops just before the next cell, so <c
    // r="C7"/> is left for the next call.
    ASSERT_EQ(XlsxCellScanner::scan(plain, cell), plain.find("<c r=\"C7\""));
    EXPECT_EQ(cell.r, "B7");
    EXPECT_EQ(cell.s, "3");
    EXPECT_EQ(cell.t, "s");
    EXPECT_TRUE(cell.hasChild && cell.hasValue && !cell.hasText);
    EXPECT_EQ(cell.rawValue, "12");

    // Single quotes, a newline between attributes, a second r and a prefixed foreign attribute are
    // all accepted. The first r wins, and entity references in the value stay raw for the caller
    // to decode.
    const std::string reordered = "<c t='str'\n r='A1' r='Z9' x:y=\"1\"><f t=\"shared\" si=\"0\"/><v>a&#10;&amp;b</v></c>";
    ASSERT_EQ(XlsxCellScanner::scan(reordered, cell), reordered.size());
    EXPECT_EQ(cell.r, "A1");
    EXPECT_EQ(cell.t, "str");
    // There is no s attribute here, so cell.s tests false.
    EXPECT_FALSE(cell.s);
    EXPECT_EQ(cell.rawValue, "a&#10;&amp;b");

    const std::string inlineText = "<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> x </t></is></c>";
    ASSERT_EQ(XlsxCellScanner::scan(inlineText, cell), inlineText.size());
    EXPECT_TRUE(cell.hasText && !cell.hasValue);
    EXPECT_EQ(cell.rawText, " x ");

    // A self-closed cell has no child, <v/> counts as a present but empty value, and a body of one
    // blank counts as a child with no value.
    const std::string empty = "<c r=\"A1\" s=\"1\"/>";
    ASSERT_EQ(XlsxCellScanner::scan(empty, cell), empty.size());
    EXPECT_FALSE(cell.hasChild);
    const std::string emptyValue = "<c r=\"A1\"><v/></c>";
    ASSERT_EQ(XlsxCellScanner::scan(emptyValue, cell), emptyValue.size());
    EXPECT_TRUE(cell.hasValue);
    EXPECT_EQ(cell.rawValue, "");
    const std::string spaceInside = "<c r=\"A1\"> </c>";
    ASSERT_EQ(XlsxCellScanner::scan(spaceInside, cell), spaceInside.size());
    EXPECT_TRUE(cell.hasChild && !cell.hasValue);
}

TEST(XlsxCellScannerTest, LeavesOtherShapesToTheGeneralReader)
{
    // Each of these gives 0. They cover comments, CDATA, prefixed names, repeated or attributed
    // values, blanks inside end tags, rich runs, spaced or unquoted attributes, references in
    // attributes, a missing blank between attributes, unknown children and input cut short.
    const char *const others[] = {
        "</row>",
        "<col r=\"A1\"/>",
        "<c>",
        "<c r=\"A1\"><!-- --><v>1</v></c>",
        "<c r=\"A1\"><v><![CDATA[1]]></v></c>",
        "<c r=\"A1\"><x:v>1</x:v></c>",
        "<x:c r=\"A1\"><v>1</v></x:c>",
        "<c r=\"A1\"><v>1</v><v>2</v></c>",
        "<c r=\"A1\"><v a=\"1\">1</v></c>",
        "<c r=\"A1\"><v>1</v ></c>",
        "<c r=\"A1\"><v>1</v></c >",
        "<c r=\"A1\"><is><r><t>a</t></r></is></c>",
        "<c r=\"A1\"><is><t>a</t><t>b</t></is></c>",
        "<c r = \"A1\"><v>1</v></c>",
        "<c r=A1><v>1</v></c>",
        "<c r=\"A&#49;\"><v>1</v></c>",
        "<c r=\"A1\"s=\"1\"><v>1</v></c>",
        "<c r=\"A1\"><extLst/></c>",
        "<c r=\"A1\"><v>1</v></c",
        "<c r=\"A1\"><v>1",
        "<c r=\"A",
    };
    for (const char *other : others) {
        XlsxCellScanner::Cell cell;
        EXPECT_EQ(XlsxCellScanner::scan(other, cell), 0u) << other;
    }
}

TEST(XlsxCellScannerTest, RowTags)
{
    std::string_view r;
    std::string_view name;
    const std::string start = " <row spans=\"1:8\" r=\"12\" r=\"13\"><c";
    // The first r and the element name are reported, and the count ends at the first child. A
    // self-closed row, a row without r and a cut tag all give 0.
    ASSERT_EQ(XlsxCellScanner::scanRowStart(start, r, name), start.find("<c"));
    EXPECT_EQ(r, "12");
    EXPECT_EQ(name, "row");
    for (const char *other : {"<row r=\"1\"/>", "<row>", "<row spans=\"1\">", "<rows r=\"1\">", "<row r=\"1\""})
        EXPECT_EQ(XlsxCellScanner::scanRowStart(other, r, name), 0u) << other;
    // Leading white space is skipped, and the count runs through </row>: one newline, one blank
    // and six characters make 8.
    EXPECT_EQ(XlsxCellScanner::scanRowEnd("\n </row><row"), 8u);
    EXPECT_EQ(XlsxCellScanner::scanRowEnd("</row >"), 0u);
    EXPECT_EQ(XlsxCellScanner::scanRowEnd("</ro"), 0u);
}

TEST(XlsxCellScannerTest, SharedStringsOfOneRun)
{
    std::string_view text;
    const std::string one = "\n<si> <t xml:space=\"preserve\">a&amp;b</t> </si><si>";
    // Only one plain <t> run is taken, with its references left raw. The count ends where the next
    // <si> starts, after the trailing blank.
    ASSERT_EQ(XlsxCellScanner::scanSharedString(one, text), one.rfind("<si>"));
    EXPECT_EQ(text, "a&amp;b");
    for (const char *other : {"<si><r><t>a</t></r></si>", "<si><t>a</t><t>b</t></si>", "<si><t>a</t>",
                              "<x:si><t>a</t></x:si>", "<si><t><![CDATA[a]]></t></si>", "<sst>"})
        EXPECT_EQ(XlsxCellScanner::scanSharedString(other, text), 0u) << other;
}
