#include "spreadsheet/cell_text_arena.h"
#include "spreadsheet/cell_text_cleaning.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/spreadsheet.h"
#include "spreadsheet/utf8.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A text of the given length whose characters tell where they come from.
QString sampleText(qsizetype length, int seed)
{
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text += QChar(u'a' + char16_t((seed * 7 + i) % 26));
    return text;
}

// Up to `most` pieces of UTF-8 (whole or not) one after the other, chosen at random.
template <size_t N>
std::string randomBytes(std::mt19937 &random, const char (&pieces)[N][5], unsigned most)
{
    std::string bytes;
    for (unsigned k = random() % most; k > 0; --k)
        bytes += pieces[random() % N];
    return bytes;
}

}  // namespace

// Texts of every length around the short limit and the block's size, in an order that leaves
// blocks part-filled and cuts them at every place: each reads back as given, ends with the
// terminator Qt promises, and outlives the arena that made it.
TEST(CellTextArena, TextsReadBackAcrossBlocksAndOutliveTheArena)
{
    std::vector<QString> sources;
    std::vector<QString> texts;
    {
        CellTextArena arena;
        for (int round = 0; round < 40; ++round) {
            for (const qsizetype length : {1, 2, 3, 4, 5, 7, 8, 9, 31, 62, 63, 64, 65, 200, 239, 240, 241, 1000}) {
                sources.push_back(sampleText(length, round * 31 + int(length)));
                texts.push_back(arena.add(sources.back()));
            }
        }
        EXPECT_TRUE(arena.add(QStringView()).isNull());
        EXPECT_FALSE(arena.add(QStringView(u"", 0)).isNull());
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(texts[i], sources[i]) << i;
        ASSERT_EQ(texts[i].utf16()[texts[i].size()], 0) << i;
    }
}

// A copy of a text that is changed or grown gets storage of its own: its neighbours in the block
// stay as they are, and what the copy takes stays near a block's size, however far into its
// block the text lies.
TEST(CellTextArena, ChangedCopiesLeaveTheBlockAlone)
{
    CellTextArena arena;
    std::vector<QString> texts;
    for (int i = 0; i < 60; ++i)
        texts.push_back(arena.add(sampleText(5, i)));
    QString changed = texts[30];
    changed[0] = u'X';
    QString grown = texts[31] + QStringLiteral(": out of range");
    QString prepended = texts[32];
    prepended.prepend(u'>');
    EXPECT_EQ(changed, QStringLiteral("X") + sampleText(5, 30).mid(1));
    EXPECT_EQ(grown, sampleText(5, 31) + QStringLiteral(": out of range"));
    EXPECT_EQ(prepended, QStringLiteral(">") + sampleText(5, 32));
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(texts[size_t(i)], sampleText(5, i)) << i;
    // Qt keeps the text's offset in its block free in front of a grown copy: all of it counts.
    EXPECT_LT(grown.data_ptr().constAllocatedCapacity(), 512);
    EXPECT_LT(prepended.data_ptr().constAllocatedCapacity(), 512);
}

// Equal short texts made one after the other are one text; texts that only share a hash slot
// or a prefix stay apart.
TEST(CellTextArena, EqualShortTextsShareOneText)
{
    CellTextArena arena;
    const QString first = arena.add(u"flyer");
    const QString again = arena.addLatin1("flyer");
    EXPECT_EQ(again.constData(), first.constData());
    EXPECT_EQ(arena.addUtf8("flyer").constData(), first.constData());
    EXPECT_EQ(arena.add(u"flyers"), QStringLiteral("flyers"));
    EXPECT_EQ(arena.add(u"flye"), QStringLiteral("flye"));
    std::mt19937 random(3);
    std::vector<std::string> words;
    std::vector<QString> texts;
    for (int i = 0; i < 20000; ++i) {
        words.push_back(std::to_string(random() % 5000));
        texts.push_back(arena.addLatin1(words.back()));
    }
    for (size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(texts[i], QString::fromLatin1(words[i])) << i;
}

// The arena hands out references to its blocks that it took in advance, and gives back those it
// did not hand out when it goes: from then on a block is held by its texts alone, however many
// there were (more than one batch here) and whichever went first. (A block left with a reference
// too many would stay shared here and leak at the end; one too few would be freed under a text.)
TEST(CellTextArena, OnceTheArenaIsGoneABlockIsHeldByItsTextsAlone)
{
    QString last;
    std::vector<QString> others;
    {
        CellTextArena arena;
        for (int i = 0; i < 1000; ++i)
            others.push_back(arena.add(u"true"));
        others.push_back(arena.add(u"flyer"));
        {
            const QString gone = arena.add(u"gone");  // dropped before the arena
        }
        last = arena.add(u"poster");
        for (int i = 0; i < 300; ++i)
            others.push_back(arena.add(u"poster"));
    }
    EXPECT_FALSE(last.isDetached());
    others.clear();
    EXPECT_TRUE(last.isDetached());
    EXPECT_EQ(last, QStringLiteral("poster"));
}

// UTF-8 reads as QString::fromUtf8 reads it: byte-order marks, malformed bytes and sequences of
// every length, short and long.
TEST(CellTextArena, Utf8AsQtReadsIt)
{
    const std::string cases[] = {
        "", "a", "\xEF\xBB\xBF" "a", "a\xEF\xBB\xBF", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xFF", "a\xC3", "\xED\xA0\x80", "\xC0\xAF", std::string(70, 'x') + "\xC3\xA9", std::string(40, '\xC3'),
    };
    CellTextArena arena;
    for (const std::string &bytes : cases) {
        const QString expected = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        const QString text = arena.addUtf8(bytes);
        EXPECT_EQ(text, expected) << bytes;
        EXPECT_EQ(text.isNull(), expected.isNull()) << bytes;
    }
    std::mt19937 random(11);
    const char pieces[][5] = {"a", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xEF\xBB\xBF"};
    for (int i = 0; i < 5000; ++i) {
        const std::string bytes = randomBytes(random, pieces, 30);
        ASSERT_EQ(arena.addUtf8(bytes), QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))) << bytes;
    }
}

// A file's text read piece by piece is the text that decoding it whole gives: the same marks
// dropped, the same length, the same failure.
TEST(Utf8, PiecewiseReadingAgreesWithDecodingWhole)
{
    std::mt19937 random(13);
    const char pieces[][5] = {"a", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xEF\xBB\xBF"};
    for (int i = 0; i < 5000; ++i) {
        const std::string bytes = randomBytes(random, pieces, 12);
        const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
        QString whole;
        try {
            whole = Utf8::decode(view, "The file");
        } catch (const std::runtime_error &error) {
            try {
                Utf8::checkedText(view, "The file");
                ADD_FAILURE() << bytes;
            } catch (const std::runtime_error &same) {
                EXPECT_STREQ(same.what(), error.what());
            }
            continue;
        }
        const QByteArrayView text = Utf8::checkedText(view, "The file");
        std::vector<char16_t> units(size_t(text.size()) + 1);
        const qsizetype length = Utf8::decodeTo(text, units.data());
        ASSERT_EQ(QStringView(units.data(), length), whole) << bytes;
        ASSERT_EQ(Utf8::utf16Length(text), whole.size()) << bytes;
    }
}

// Cleaning a text while it is copied gives what the sheet's cleaning gives, at every length and
// with the characters that matter at either end and inside.
TEST(CellTextCleaning, CleaningWhileCopyingAgreesWithTheSheet)
{
    const QString pieces[] = {"a", "b", " ", "  ", "\t", "\n", QString(QChar(0xAD)), QString(QChar(0xA0)),
                              QString(QChar(0x3000)), QString(QChar(0x85)), QString(QChar(0x7F)), QStringLiteral(u"\u00e9")};
    std::mt19937 random(5);
    CellTextArena arena;
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const unsigned length = random() % 12;
        for (unsigned k = 0; k < length; ++k)
            text += pieces[random() % std::size(pieces)];
        if (random() % 8 == 0)
            text += sampleText(random() % 80, i);
        ASSERT_EQ(CellTextCleaning::cleanedInto(text, arena), Sheet::convertSpecialCharactersOnCell(text))
            << text.toStdString();
    }
}

// The csv reader reads the file's bytes a line at a time and cleans each field as it copies it;
// the sheet it gives is the one that decoding the whole text, splitting it and cleaning the
// sheet gives, for fields of every kind: quoted, with doubled quotes, over several lines, long,
// blank, needing cleaning, not ASCII.
TEST(DelimitedFileTest, ReadingLineByLineAgreesWithTheWholeText)
{
    const QString fields[] = {"", "a", " a ", "a  b", "\"q\"\"q\"", "\"x\ny\"", "\"a,b\"", sampleText(70, 1),
                              sampleText(63, 2), QString(QChar(0xAD)) + "z", QStringLiteral(u"\u00e9t\u00e9"), QString(QChar(0x2028)),
                              "\"\"", "12.5", QString::fromUtf8("\xF0\x9F\x98\x80")};
    const QString lineEnds[] = {"\n", "\r\n", "\r"};
    std::mt19937 random(9);
    QTemporaryDir dir;
    int compared = 0;
    for (int i = 0; i < 300; ++i) {
        QString text;
        const QString &lineEnd = lineEnds[random() % 3];
        for (unsigned row = random() % 6; row > 0; --row) {
            for (unsigned column = 1 + random() % 5; column > 0; --column) {
                text += fields[random() % std::size(fields)];
                if (column > 1)
                    text += QLatin1Char(',');
            }
            text += lineEnd;
        }
        QList<QStringList> expected;
        try {
            expected = CSV::comma().parseText(text);
        } catch (const std::runtime_error &) {
            continue;  // broken rows: the failures have tests of their own
        }
        const Sheet cleaned(expected);
        Spreadsheet spreadsheet(writeFile(dir, QStringLiteral("t.csv"), (random() % 4 ? "" : "\xEF\xBB\xBF") + text.toUtf8()));
        try {
            spreadsheet.readSync();
        } catch (const std::runtime_error &) {
            continue;  // a file that one of the other separators had to read
        }
        if (!expected.isEmpty() && expected.first().size() > 1) {
            ASSERT_EQ(spreadsheet.getSheet("Sheet1").data(), cleaned.data()) << text.toStdString();
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

// A sheet and the texts taken from it live on after the reader and the spreadsheet are gone;
// copies of the sheet share its texts.
TEST(SheetTest, TextsOutliveTheReader)
{
    QTemporaryDir dir;
    QString csv = QStringLiteral("id,name\n");
    for (int i = 0; i < 500; ++i)
        csv += QString::number(i) + QLatin1Char(',') + sampleText(i % 70, i) + QLatin1Char('\n');
    Sheet sheet;
    QString taken;
    {
        auto spreadsheet = std::make_unique<Spreadsheet>(writeFile(dir, QStringLiteral("t.csv"), csv.toUtf8()));
        spreadsheet->readSync();
        sheet = spreadsheet->getSheet(QStringLiteral("Sheet1"));
        taken = spreadsheet->getSheet(QStringLiteral("Sheet1")).cell(250, 1);
    }
    const Sheet copy = sheet;
    sheet = Sheet();
    ASSERT_EQ(copy.rowCount(), 501);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(copy.cell(i + 1, 0), QString::number(i));
        ASSERT_EQ(copy.cell(i + 1, 1), sampleText(i % 70, i));
    }
    EXPECT_EQ(taken, sampleText(249 % 70, 249));
}
