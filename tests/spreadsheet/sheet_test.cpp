#include "spreadsheet/huge_pages.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/spreadsheet.h"
#include "spreadsheet/style.h"
#include "spreadsheet/text_array.h"
#include "test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QList<QStringList> rowsOf(const Sheet &sheet) { return sheet.data(); }

}  // namespace

TEST(StyleTest, DefaultTextAndEquality)
{
    const Style style;
    EXPECT_EQ(style.toString(),
              "Style(align=left, fontColor=FF000000, backgroundColor=FFFFFFFF, bold=false, italic=false)");
    EXPECT_EQ(style, Style("left", "FF000000", "FFFFFFFF", false, false));
    EXPECT_NE(style, Style("left", "FF000000", "FFFFFF00", false, false));
    EXPECT_EQ(qHash(style), qHash(Style("left", "FF000000", "FFFFFFFF", false, false)));
}

TEST(SheetTest, CellTextsAreCleaned)
{
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {"  a\tb  c \n", "a&tab;b c &hrt"},
        {QString(QChar(0xAD)) + QChar(0xAD) + "x", QString(QChar(0xAD)) + "x"},
        {"\na", "&hrta"},
        {QString(QChar(0x3000)) + "x" + QChar(0xFEFF), "x"},
        {"a\r\nb", "a\r&hrtb"},
        {"a     b", "a b"},
        {"plain", "plain"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Sheet::convertSpecialCharactersOnCell(c.in), c.out) << c.in.toStdString();
}

TEST(SheetTest, EdgeCharactersNearTheAsciiRange)
{
    // Just outside printable ASCII: some are trim spaces (next line, no-break space, vertical
    // tab), others are kept; a control character inside a text is kept.
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {QString(QChar(0x85)) + "x" + QChar(0xA0), "x"},
        {QString(QChar(0x0B)) + "x", "x"},
        {QString(QChar(0x7F)) + "x" + QChar(0x84), QString(QChar(0x7F)) + "x" + QChar(0x84)},
        {"a" + QString(QChar(0x0B)) + "b", "a" + QString(QChar(0x0B)) + "b"},
        {"~x~", "~x~"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Sheet::convertSpecialCharactersOnCell(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(Sheet({{c.in}}).data(), QList<QStringList>{{c.out}}) << c.in.toStdString();
    }
}

TEST(SheetTest, RowsArePaddedWithDefaultStyle)
{
    const Style yellow("left", "FF000000", "FFFFFF00", false, false);
    const Sheet sheet({{"a"}, {"b", "c"}}, {{yellow}});
    EXPECT_EQ(rowsOf(sheet), (QList<QStringList>{{"a", ""}, {"b", "c"}}));
    ASSERT_EQ(sheet.style().size(), 2);
    EXPECT_EQ(sheet.style()[0], (QList<Style>{yellow, Style()}));
    EXPECT_EQ(sheet.style()[1], (QList<Style>{Style(), Style()}));
}

TEST(SheetTest, TrailingEmptyColumnsAndRowsAreRemoved)
{
    EXPECT_EQ(rowsOf(Sheet({{"a", "", ""}, {"b", "c", ""}})), (QList<QStringList>{{"a", ""}, {"b", "c"}}));
    EXPECT_EQ(rowsOf(Sheet({{"a", "", ""}})), (QList<QStringList>{{"a"}}));
    // The blank is trimmed first, so both later rows are empty.
    EXPECT_EQ(rowsOf(Sheet({{"a"}, {""}, {" "}})), (QList<QStringList>{{"a"}}));
    // A sheet of nothing but empty texts keeps its shape, also with rows of no cells at all.
    EXPECT_EQ(rowsOf(Sheet({{""}, {""}, {""}})), (QList<QStringList>{{""}, {""}, {""}}));
    const Sheet noCells({{}, {}});
    EXPECT_EQ(noCells.rowCount(), 2);
    EXPECT_EQ(noCells.getColumnCount(), 0);
    EXPECT_TRUE(noCells.row(1).empty());
    const Sheet styled({{"a", ""}}, {{Style(), Style("left", "FF000000", "FFFFFF00", false, false)}});
    EXPECT_EQ(styled.style()[0].size(), 1);
}

TEST(SheetTest, IndexAndAccessors)
{
    const Sheet sheet({{"id", "x"}, {"a", "1"}, {"a", "2"}});
    EXPECT_EQ(sheet.index().rowKeys, (QHash<QString, int>{{"id", 0}, {"a", 2}}));
    EXPECT_EQ(sheet.index().columnKeys, (QHash<QString, int>{{"id", 0}, {"x", 1}}));
    EXPECT_EQ(sheet.getColumnCount(), 2);
    EXPECT_EQ(sheet.getRow(1), (QStringList{"a", "1"}));
    EXPECT_EQ(sheet.cell(2, 1), "2");
    EXPECT_EQ(QStringList(sheet.row(2).begin(), sheet.row(2).end()), (QStringList{"a", "2"}));
    EXPECT_THROW(sheet.getRow(3), std::out_of_range);
    EXPECT_THROW(sheet.getRow(-1), std::out_of_range);
    EXPECT_EQ(sheet.toString(), "id\tx\na\t1\na\t2\n");

    const Sheet empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.getColumnCount(), 0);
    EXPECT_TRUE(empty.index().rowKeys.isEmpty());
    EXPECT_TRUE(empty.index().columnKeys.isEmpty());
}

TEST(SpreadsheetTest, ExtensionDecidesAtConstruction)
{
    EXPECT_EQ(Spreadsheet::getSupportedFileExtensions(), (QStringList{"xlsx", "xlsm", "ods", "csv", "tsv"}));
    EXPECT_NO_THROW(Spreadsheet("/tmp/Report.XLSX"));
    const auto messageOf = [](const QString &file) {
        try {
            Spreadsheet spreadsheet(file);
        } catch (const std::runtime_error &error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(messageOf("/tmp/notes.txt"), "Unhandled format '.txt'.");
    EXPECT_EQ(messageOf("/tmp/data"), "Unhandled format '.'.");
    EXPECT_EQ(messageOf("/tmp/old.xls"), "Unhandled format '.xls'.");
}

TEST(SpreadsheetTest, UnknownSheetNameGivesEmptySheet)
{
    Spreadsheet spreadsheet(QStringLiteral(ZD_TEST_DATA_DIR "/spreadsheet/semicolon.csv"));
    EXPECT_TRUE(spreadsheet.isEmpty());
    spreadsheet.readSync();
    const Sheet missing = spreadsheet.getSheet("nope");
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(missing.getColumnCount(), 0);
    EXPECT_EQ(spreadsheet.getSheets(), QStringList{"Sheet1"});
}

// Cells that share one text share one cleaned text, cleaned once; a long text that needs no
// cleaning stays the very same text.
TEST(SheetTest, SharedTextsAreCleanedOnce)
{
    const QString needsCleaning = QStringLiteral(" a  b\n") + QString(1000, u'x');
    const QString clean = QString(1000, u'y');
    const QString shortOne = QStringLiteral(" z ");
    QList<QStringList> data;
    for (int r = 0; r < 100; ++r)
        data.append(QStringList{needsCleaning, clean, shortOne, QString(needsCleaning.data(), needsCleaning.size())});
    const Sheet sheet(std::move(data));
    const QString &first = sheet.cell(0, 0);
    EXPECT_EQ(first, QStringLiteral("a b&hrt") + QString(1000, u'x'));
    ASSERT_EQ(sheet.rowCount(), 100);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        const std::span<const QString> row = sheet.row(r);
        EXPECT_EQ(row[0].constData(), first.constData());
        EXPECT_EQ(row[1].constData(), clean.constData());
        EXPECT_EQ(row[2], "z");
        EXPECT_EQ(row[2].constData(), sheet.cell(0, 2).constData());
        EXPECT_EQ(row[3], first);  // a text of its own is cleaned on its own
    }
}

// The cell array moves from the heap to memory of its own as it grows, and keeps every text
// through each move; copies and shortening keep or release texts as a list would.
TEST(TextArrayTest, KeepsItsTextsThroughGrowthCopiesAndTruncation)
{
    const QString shared = QStringLiteral("shared text");
    TextArray texts;
    constexpr qsizetype kCount = 300000;  // several megabytes: past the heap, then grown in place
    for (qsizetype i = 0; i < kCount; ++i)
        texts.append(i % 3 == 0 ? shared : QString::number(i));
    texts.appendNull(2);
    ASSERT_EQ(texts.size(), kCount + 2);
    const TextArray copy = texts;
    for (qsizetype i = 0; i < kCount; i += 997)
        ASSERT_EQ(copy[i], i % 3 == 0 ? shared : QString::number(i)) << i;
    EXPECT_TRUE(copy[kCount + 1].isNull());
    EXPECT_EQ(copy[kCount - 1].constData(), texts[kCount - 1].constData());  // copies share characters
    const qsizetype room = texts.capacity();
    texts.truncate(1);
    EXPECT_EQ(texts.size(), 1);
    texts.squeeze();
    EXPECT_LT(texts.capacity(), room);
    EXPECT_EQ(texts[0].constData(), shared.constData());
    for (qsizetype i = 1; i < kCount; ++i)  // grows again from the room it kept
        texts.append(QString::number(i));
    EXPECT_EQ(texts[kCount - 1], QString::number(kCount - 1));
    texts.truncate(1);
    TextArray moved = std::move(texts);
    EXPECT_EQ(moved.size(), 1);
    EXPECT_EQ(texts.size(), 0);
    EXPECT_EQ(copy[kCount - 2], QString::number(kCount - 2));
}

// A list with an element per row moves from the heap into mappings of its own as it grows, and
// keeps its elements, which go on sharing their data.
TEST(HugePagesTest, AVectorKeepsItsElementsAsItGrowsPastTheHeap)
{
    const QList<int> shared{1, 2, 3};
    HugePages::Vector<QList<int>> rows;
    constexpr int kCount = 200000;  // 4.8 MB of lists
    for (int i = 0; i < kCount; ++i)
        rows.push_back(i % 2 == 0 ? shared : QList<int>{i});
    HugePages::Vector<QList<int>> copy = rows;
    rows.resize(10);
    rows.shrink_to_fit();  // back to the heap
    for (int i = 0; i < kCount; i += 1999)
        ASSERT_EQ(copy[std::size_t(i)], i % 2 == 0 ? shared : QList<int>{i}) << i;
    EXPECT_TRUE(copy[kCount - 2].isSharedWith(shared));
    EXPECT_TRUE(rows[4].isSharedWith(shared));
    EXPECT_EQ(rows[9], QList<int>{9});
}

// A file of a few megabytes is read into memory of its own, and its sheet into cells that lie in
// memory of their own: the texts are those of a small file.
TEST(SpreadsheetTest, ALargeFileReadsAsASmallOne)
{
    QTemporaryDir dir;
    QByteArray csv = "id;name;quantity\r\n";
    for (int i = 0; i < 60000; ++i)
        csv += QByteArray::number(i) + ";\"name " + QByteArray::number(i % 977) + "\n  line\";" + QByteArray::number(i % 13) + "\r\n";
    ASSERT_GT(csv.size(), 1 << 20);
    Spreadsheet spreadsheet(writeFile(dir, "large.csv", csv));
    spreadsheet.readSync();
    const Sheet sheet = spreadsheet.getSheet("Sheet1");
    ASSERT_EQ(sheet.rowCount(), 60001);
    ASSERT_EQ(sheet.getColumnCount(), 3);
    EXPECT_EQ(sheet.getRow(0), (QStringList{"id", "name", "quantity"}));
    // A quoted field goes on over lines, which are joined by CR LF: the CR stays, the LF is marked.
    for (int i = 0; i < 60000; i += 1237)
        ASSERT_EQ(sheet.getRow(i + 1), (QStringList{QString::number(i), "name " + QString::number(i % 977) + "\r&hrt line", QString::number(i % 13)}));
    ASSERT_EQ(sheet.style().size(), 60001u);
    EXPECT_EQ(sheet.style().back(), QList<Style>(3));
}
