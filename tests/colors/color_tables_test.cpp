/*
 * Checks the colour tables behind name lookup. It covers exact-match name2hex and name2table, the
 * search order from aCOLORS, and the size, uniqueness and ordering of each table. It also checks
 * the text-versus-number sorting of the process and guide colours, and agreement with the data
 * files in the source tree. colorsInit builds the tables. The last test requires lookups from
 * several threads to give correct answers while that build is under way.
 */
#include "colors/color_tables.h"
#include "colors/p_named.h"
#include "colors/p_ral.h"
#include "colors/tables/guide_stems.h"
#include "colors/tables/p_cmyk_coated.h"
#include "colors/tables/p_cmyk_uncoated.h"
#include "colors/tables/p_guide_coated.h"
#include "colors/tables/p_guide_uncoated.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <thread>

namespace {

// Lists display names in table order, so a test can compare the sorted order directly.
QStringList namesOf(const ColorTable &t)
{
    QStringList names;
    for (const ColorEntry &e : t.colors)
        names << e.colorName;
    return names;
}

QString processName(int k, const char *suffix)
{
    // k counts entries in creation order, 16 to a page: k = 17 gives page 17 / 16 + 1 = 2 and row
    // 17 % 16 + 1 = 2, so "P 2-2 C".
    return QStringLiteral("P %1-%2 %3").arg(k / 16 + 1).arg(k % 16 + 1).arg(QLatin1String(suffix));
}

TEST(ColorLookup, FindsExactNamesOnly)
{
    // Matching is exact in case and spacing. Zero-padded forms such as "P 001-01 C" are only sort
    // names, not names, so they find nothing and give the empty text.
    const struct { QString name; QString hex; } cases[] = {
        {"AliceBlue", "F0F8FF"},   {"aliceblue", ""},        {" AliceBlue", ""},
        {"RAL 9005", "0A0A0B"},    {"RAL 9005 ", ""},        {"light", "EEDD82"},
        {"gold1", "FFD702"},       {"gray30", "4D4D4E"},     {"gray41", ""},
        {"", ""},                  {"P 1-1 C", "F8F7F2"},    {"P 98-1 C", "A198B4"},
        {"P 179-16 C", "2D2A29"},  {"P 1-1 U", "FCFAF1"},    {"P 98-1 U", "9E91A8"},
        {"P 179-16 U", "544F4B"},  {"P 001-01 C", ""},       {"P 098-1 C", ""},
        {"P 001-01 U", ""},        {"P 098-01 U", ""},       {"P 180-1 C", ""},
        {"P 1-17 C", ""},          {"P 0-1 C", ""},          {"P 01-1 C", ""},
        {"p 1-1 C", ""},           {"P 1-1 c", ""},          {"P  1-1 C", ""},
        {"100 C", "F6EB61"},       {"0100 C", ""},           {"Reflex Blue C", "001489"},
        {"reflex blue C", ""},     {"Reflex Blue", ""},      {"Cool Gray 01 U", ""},
        {"Yellow 012 C", "FFD700"}, {"Black 7 C", "3D3935"}, {"Yellow 012 U", "FFE000"},
        {"Black 7 U", "6C6864"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(name2hex(c.name), c.hex) << '"' << c.name.toStdString() << '"';
}

TEST(ColorLookup, FindsTheTableInSearchOrder)
{
    const QList<const ColorTable *> order{&p_named(),         &p_guide_coated(), &p_guide_uncoated(),
                                          &p_cmyk_coated(),   &p_cmyk_uncoated(), &p_ral()};
    // aCOLORS lists the tables in exactly this order.
    EXPECT_EQ(aCOLORS(), order);
    EXPECT_EQ(name2table("AliceBlue"), &p_named());
    EXPECT_EQ(name2table("100 C"), &p_guide_coated());
    EXPECT_EQ(name2table("Cool Gray 1 U"), &p_guide_uncoated());
    EXPECT_EQ(name2table("P 1-1 C"), &p_cmyk_coated());
    EXPECT_EQ(name2table("P 98-1 C"), &p_cmyk_coated());
    EXPECT_EQ(name2table("P 179-16 U"), &p_cmyk_uncoated());
    EXPECT_EQ(name2table("RAL 1000"), &p_ral());
    EXPECT_EQ(name2table("no such colour"), nullptr);
    // A sort name is not a key: the padded form resolves to no table.
    EXPECT_EQ(name2table("P 001-01 C"), nullptr);
}

// One table under test: label names the test instance, table is its accessor, and count is the
// expected number of entries.
struct TableShape {
    const char *label;
    const ColorTable &(*table)();
    int count;
};

class EveryTable : public ::testing::TestWithParam<TableShape> {};

TEST_P(EveryTable, HoldsUniqueSortedUpperCaseEntries)
{
    colorsInit();
    // colorsInit may run any number of times; the counts below must still hold after the second
    // call.
    colorsInit();  // a second run changes nothing
    const ColorTable &t = GetParam().table();
    ASSERT_EQ(t.colors.size(), GetParam().count);
    // Equal sizes of the list and the name-to-code map mean no two entries share a name, since a
    // duplicate would collapse in the map.
    EXPECT_EQ(t.name2hex.size(), GetParam().count);  // names are unique

    const QRegularExpression sixDigits("^[0-9A-F]{6}$");
    QSet<QString> codes, sortKeys;
    for (qsizetype i = 0; i < t.colors.size(); ++i) {
        const ColorEntry &e = t.colors[i];
        EXPECT_TRUE(sixDigits.match(e.hex).hasMatch()) << e.colorName.toStdString() << " " << e.hex.toStdString();
        EXPECT_EQ(t.name2hex.value(e.colorName), e.hex);
        codes.insert(e.hex);
        // Sort names are collected lower-cased, so they must stay distinct even when case is
        // ignored.
        sortKeys.insert(e.sortName.toLower());
        if (i > 0) {
            // Each entry must compare strictly after the one before, so no two neighbours are
            // equal under compareBySortName.
            EXPECT_LT(compareBySortName(t.colors[i - 1], e), 0) << e.colorName.toStdString();
        }
    }
    EXPECT_EQ(codes.size(), GetParam().count);
    EXPECT_EQ(sortKeys.size(), GetParam().count);
}

// The lambda turns each label into the instance name, so a failure names its table.
INSTANTIATE_TEST_SUITE_P(
    Tables, EveryTable,
    ::testing::Values(TableShape{"named", &p_named, 501}, TableShape{"guide_coated", &p_guide_coated, 2140},
                      TableShape{"guide_uncoated", &p_guide_uncoated, 2140},
                      TableShape{"cmyk_coated", &p_cmyk_coated, 2864},
                      TableShape{"cmyk_uncoated", &p_cmyk_uncoated, 2864}, TableShape{"ral", &p_ral, 213}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ColorTables, NoNameIsInTwoTables)
{
    QSet<QString> all;
    qsizetype total = 0;
    for (const ColorTable *t : aCOLORS()) {
        total += t->colors.size();
        for (const ColorEntry &e : t->colors)
            all.insert(e.colorName);
    }
    // 501 + 2140 + 2140 + 2864 + 2864 + 213 = 10722. The set size matching this total means no
    // name appears in two tables.
    EXPECT_EQ(total, 10722);
    EXPECT_EQ(all.size(), 10722);
}

TEST(NamedAndRal, SortByNameAndKeepTheirEnds)
{
    const QStringList named = namesOf(p_named());
    EXPECT_EQ(named.mid(0, 3), QStringList({"AliceBlue", "AntiqueWhite", "AntiqueWhite1"}));
    EXPECT_EQ(named.mid(named.size() - 2), QStringList({"yellow4", "YellowGreen"}));
    // Named colours sort as text, so gray1 is followed by gray10, not gray2.
    EXPECT_EQ(named.mid(named.indexOf("gray1"), 4), QStringList({"gray1", "gray10", "gray11", "gray12"}));
    const QStringList ral = namesOf(p_ral());
    EXPECT_EQ(ral.first(), "RAL 1000");
    EXPECT_EQ(ral.last(), "RAL 9023");
    for (const ColorTable *t : {&p_named(), &p_ral()}) {
        for (const ColorEntry &e : t->colors) {
            // For named and RAL colours the sort name is the display name itself.
            EXPECT_EQ(e.sortName, e.colorName);
        }
    }
}

TEST(ProcessColours, CoatedPage98SortsItsRowsAsText)
{
    const QStringList names = namesOf(p_cmyk_coated());
    ASSERT_EQ(names.size(), 2864);
    // Page 98's sort names are not zero-padded ("P 098-1 C"), so its rows sort as text: 1 comes
    // first, then 10 to 16, then 2 to 9.
    const int page98[] = {1, 10, 11, 12, 13, 14, 15, 16, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int k = 0; k < 2864; ++k) {
        // k / 16 == 97 marks page 98, which covers indexes 1552 to 1567; every other page keeps
        // creation order.
        const QString expected = k / 16 == 97 ? QStringLiteral("P 98-%1 C").arg(page98[k % 16])
                                              : processName(k, "C");
        ASSERT_EQ(names[k], expected) << k;
    }
    // Index 1552 is the first slot of page 98, and it holds row 1.
    const ColorEntry &row1 = p_cmyk_coated().colors[1552];
    EXPECT_EQ(row1.sortName, "P 098-1 C");
    EXPECT_EQ(p_cmyk_coated().colors[1560].sortName, "P 098-2 C");
    // The second slot of page 98 holds row 10, which confirms the text order.
    EXPECT_EQ(p_cmyk_coated().colors[1553].sortName, "P 098-10 C");
    EXPECT_EQ(p_cmyk_coated().colors[0].sortName, "P 001-01 C");
}

TEST(ProcessColours, UncoatedKeepsItsCreationOrder)
{
    const QList<ColorEntry> &colors = p_cmyk_uncoated().colors;
    ASSERT_EQ(colors.size(), 2864);
    for (int k = 0; k < 2864; ++k) {
        ASSERT_EQ(colors[k].colorName, processName(k, "U")) << k;
        // Every uncoated sort name is padded to three and two digits, so text order equals
        // creation order across all 2864 entries.
        ASSERT_EQ(colors[k].sortName,
                  QString::asprintf("P %03d-%02d U", k / 16 + 1, k % 16 + 1)) << k;
    }
}

TEST(ProcessColours, TellingRowsAreExact)
{
    // name, sort name, code, place after sorting (counted from 1)
    const struct { const char *name, *sortName, *hex; int place; } rows[] = {
        {"P 1-1 C", "P 001-01 C", "F8F7F2", 1},       {"P 1-16 C", "P 001-16 C", "DFCB00", 16},
        {"P 2-1 C", "P 002-01 C", "F1EBC9", 17},      {"P 97-16 C", "P 097-16 C", "422057", 1552},
        {"P 98-1 C", "P 098-1 C", "A198B4", 1553},    {"P 98-2 C", "P 098-2 C", "9488A9", 1561},
        {"P 98-3 C", "P 098-3 C", "88789D", 1562},    {"P 98-4 C", "P 098-4 C", "7D6C93", 1563},
        {"P 98-5 C", "P 098-5 C", "725983", 1564},    {"P 98-6 C", "P 098-6 C", "624673", 1565},
        {"P 98-7 C", "P 098-7 C", "512E5F", 1566},    {"P 98-8 C", "P 098-8 C", "3F1F4D", 1567},
        {"P 98-9 C", "P 098-9 C", "968EAB", 1568},    {"P 98-10 C", "P 098-10 C", "8A809F", 1554},
        {"P 98-11 C", "P 098-11 C", "807193", 1555},  {"P 98-12 C", "P 098-12 C", "73668A", 1556},
        {"P 98-13 C", "P 098-13 C", "67527A", 1557},  {"P 98-14 C", "P 098-14 C", "583E67", 1558},
        {"P 98-15 C", "P 098-15 C", "462B55", 1559},  {"P 98-16 C", "P 098-16 C", "381E42", 1560},
        {"P 99-1 C", "P 099-01 C", "EFEDF2", 1569},   {"P 100-9 C", "P 100-09 C", "D4D4E2", 1593},
        {"P 100-10 C", "P 100-10 C", "B7B7CF", 1594}, {"P 179-16 C", "P 179-16 C", "2D2A29", 2864},
        {"P 1-1 U", "P 001-01 U", "FCFAF1", 1},       {"P 1-16 U", "P 001-16 U", "D1BC36", 16},
        {"P 2-1 U", "P 002-01 U", "F1EABE", 17},      {"P 98-1 U", "P 098-01 U", "9E91A8", 1553},
        {"P 98-9 U", "P 098-09 U", "9689A0", 1561},   {"P 98-10 U", "P 098-10 U", "8A7A93", 1562},
        {"P 100-9 U", "P 100-09 U", "D0CEDC", 1593},  {"P 100-10 U", "P 100-10 U", "B1ACC3", 1594},
        {"P 179-16 U", "P 179-16 U", "544F4B", 2864},
    };
    // place counts from 1, so the entry sits at place - 1 in the table's list.
    for (const auto &r : rows) {
        EXPECT_EQ(name2hex(r.name), r.hex) << r.name;
        const ColorTable *t = name2table(r.name);
        ASSERT_NE(t, nullptr) << r.name;
        const ColorEntry &e = t->colors[r.place - 1];
        EXPECT_EQ(e.colorName, r.name);
        EXPECT_EQ(e.sortName, r.sortName);
        EXPECT_EQ(e.hex, r.hex);
    }
}

TEST(GuideColours, TellingRowsAreExact)
{
    // coated name, sort name, code; uncoated name, sort name, code
    const char *rows[][6] = {
        {"100 C", "0100 C", "F6EB61", "100 U", "0100 U", "FEF380"},
        {"732 C", "0732 C", "623412", "732 U", "0732 U", "88674D"},
        {"1205 C", "1205 C", "F8E08E", "1205 U", "1205 U", "FFE495"},
        {"7771 C", "7771 C", "4E4934", "7771 U", "7771 U", "67655A"},
        {"Yellow C", "Yellow C", "FEDD00", "Yellow U", "Yellow U", "FFE800"},
        {"Reflex Blue C", "Reflex Blue C", "001489", "Reflex Blue U", "Reflex Blue U", "3A499C"},
        {"Black C", "Black C", "2D2926", "Black U", "Black U", "615D59"},
        {"Cool Gray 1 C", "Cool Gray 1 C", "D9D9D6", "Cool Gray 1 U", "Cool Gray 01 U", "DAD9D6"},
        {"Cool Gray 11 C", "Cool Gray 11 C", "53565A", "Cool Gray 11 U", "Cool Gray 11 U", "7A7D82"},
    };
    for (const auto &r : rows) {
        // Column 0 starts the coated triple and column 3 the uncoated one; r[side + 1] is the sort
        // name and r[side + 2] the code.
        for (int side : {0, 3}) {
            EXPECT_EQ(name2hex(r[side]), r[side + 2]) << r[side];
            const ColorTable *t = name2table(r[side]);
            ASSERT_EQ(t, side == 0 ? &p_guide_coated() : &p_guide_uncoated()) << r[side];
            // The guide rows give no position, so the entry is found by a linear search on its
            // display name.
            const auto it = std::find_if(t->colors.begin(), t->colors.end(),
                                         [&](const ColorEntry &e) { return e.colorName == r[side]; });
            ASSERT_NE(it, t->colors.end());
            EXPECT_EQ(it->sortName, r[side + 1]);
        }
    }
}

TEST(GuideColours, SortNumbersFirstThenNamesWithTheGreyFamiliesAsText)
{
    // The 46 named stems in text order once the suffix is added: "Black 7 C" precedes "Black C"
    // because '7' sorts before 'C', and "Yellow 012" precedes "Yellow" for the same reason.
    const QStringList numbersThenNames = [] {
        QStringList tail{"Black 2", "Black 3", "Black 4", "Black 5", "Black 6", "Black 7", "Black",
                         "Blue 072", "Bright Red"};
        // The coated grey families sort as text, so 10 and 11 come between 1 and 2.
        for (int n : {1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9})
            tail << QStringLiteral("Cool Gray %1").arg(n);
        tail << QStringList{"Dark Blue", "Green", "Medium Purple", "Orange 021", "Pink", "Process Blue",
                            "Purple", "Red 032", "Reflex Blue", "Rhodamine Red", "Rubine Red", "Violet"};
        for (int n : {1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9})
            tail << QStringLiteral("Warm Gray %1").arg(n);
        tail << QStringList{"Warm Red", "Yellow 012", "Yellow"};
        return tail;
    }();
    ASSERT_EQ(numbersThenNames.size(), 46);

    for (const char *suffix : {" C", " U"}) {
        const bool uncoated = QLatin1String(suffix) == QLatin1String(" U");
        const QStringList names = namesOf(uncoated ? p_guide_uncoated() : p_guide_coated());
        ASSERT_EQ(names.size(), 2140);
        int previous = 0;
        // The first 2094 names are plain numbers. After chopping the two-character suffix, each
        // must be larger than the one before.
        for (int i = 0; i < 2094; ++i) {
            bool ok = false;
            const int n = names[i].chopped(2).toInt(&ok);
            ASSERT_TRUE(ok && n > previous) << names[i].toStdString();
            previous = n;
        }
        EXPECT_EQ(names.first(), QStringLiteral("100") + suffix);
        // No guide number lies between 732 and 1205, so they are neighbours.
        EXPECT_EQ(names[names.indexOf(QStringLiteral("732") + suffix) + 1], QStringLiteral("1205") + suffix);
        EXPECT_EQ(names.last(), QStringLiteral("Yellow") + suffix);

        QStringList expectedTail;
        for (const QString &stem : numbersThenNames)
            expectedTail << stem + suffix;
        if (uncoated) {  // two-digit sort names: the grey families count 1 to 11
            for (const char *family : {"Cool Gray %1 U", "Warm Gray %1 U"}) {
                // Finds where the family starts in the text order and rewrites its eleven slots as
                // 1 to 11.
                const qsizetype at = expectedTail.indexOf(QString(family).arg(1));
                for (int n = 1; n <= 11; ++n)
                    expectedTail[at + n - 1] = QString(family).arg(n);
            }
        }
        EXPECT_EQ(names.mid(2094), expectedTail);
    }
}

TEST(GuideColours, NumberedStemsFollowTheirRanges)
{
    // guideStems gives the guide stems in creation order, without the " C" or " U" suffix.
    const QStringList &stems = guideStems();
    ASSERT_EQ(stems.size(), 2140);
    EXPECT_EQ(stems.first(), "Yellow 012");
    EXPECT_EQ(stems.last(), "Black 7");
    QSet<int> numbers;
    for (const QString &s : stems) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (ok)
            numbers.insert(n);
    }
    // 2140 - 46 named stems = 2094, so every numeric stem is distinct.
    EXPECT_EQ(numbers.size(), 2094);
    // The first list holds numbers at the edges of the used ranges; the second holds numbers just
    // outside them.
    for (int n : {100, 587, 600, 732, 1205, 1788, 2001, 2479, 2738, 3599, 4001, 4294, 5875, 7401, 7771})
        EXPECT_TRUE(numbers.contains(n)) << n;
    for (int n : {99, 588, 599, 733, 1204, 1789, 2000, 2480, 2737, 4295, 7400, 7772})
        EXPECT_FALSE(numbers.contains(n)) << n;
}

// The data files list one code per entry in creation order, each followed by the entry's name; the
// table must hold exactly those codes under exactly those names.
TEST(ColourData, EachLineGivesItsEntryTheCode)
{
    // For each data file, name maps an entry's creation index to its display name.
    const struct { const char *file; std::function<QString(int)> name; int count; } lists[] = {
        {"cmyk_coated", [](int k) { return processName(k, "C"); }, 2864},
        {"cmyk_uncoated", [](int k) { return processName(k, "U"); }, 2864},
        {"guide_coated", [](int k) { return guideStems()[k] + " C"; }, 2140},
        {"guide_uncoated", [](int k) { return guideStems()[k] + " U"; }, 2140},
    };
    for (const auto &list : lists) {
        // ZD_SOURCE_DIR comes from the build, so the test reads the data files from the source
        // tree rather than from a copy.
        QFile file(QStringLiteral(ZD_SOURCE_DIR "/src/colors/tables/data/%1.txt").arg(list.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << list.file;
        int k = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            // Blank lines and lines starting with '#' are skipped without advancing the entry
            // counter.
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            ASSERT_LT(k, list.count) << list.file;
            const QString name = list.name(k);
            // Each entry line holds six hex digits, one separating character, and then the name
            // from column 7 on.
            ASSERT_EQ(line.mid(7), name) << list.file << " line of entry " << k;
            // The code is upper-cased before comparing, so the data may use either case.
            ASSERT_EQ(name2hex(name), line.left(6).toUpper()) << name.toStdString();
            ++k;
        }
        // The file must give exactly one line per table entry, no fewer.
        EXPECT_EQ(k, list.count) << list.file;
    }
}

TEST(ColorLookup, IsSafeFromManyThreadsWhileTheTablesAreFirstBuilt)
{
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([i, &wrong] {
            // Only thread 0 calls colorsInit; the others look names up straight away, so the
            // lookups must give correct answers whether or not the tables are already built.
            if (i == 0)
                colorsInit();
            for (int round = 0; round < 200; ++round) {
                // Each round touches the named, process, RAL and guide tables, and also checks
                // that a wrong-case name still misses.
                if (name2hex("AliceBlue") != "F0F8FF" || name2hex("P 98-1 C") != "A198B4"
                    || name2hex("RAL 9005") != "0A0A0B" || name2hex("Black 7 U") != "6C6864"
                    || !name2hex("aliceblue").isEmpty())
                    ++wrong;
            }
        });
    }
    for (auto &t : threads)
        t.join();
    // Any wrong answer in any round of any thread fails the test.
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
