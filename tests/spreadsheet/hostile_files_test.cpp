#include "spreadsheet/csv.h"
#include "spreadsheet/ods_decoder.h"
#include "spreadsheet/spreadsheet.h"
#include "spreadsheet/spreadsheet_budget.h"
#include "spreadsheet/spreadsheet_decoder.h"
#include "spreadsheet/zip_archive.h"
#include "spreadsheet/zip_entry_stream.h"

#include "test_files.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The hostile files of the generator script, at the size made for tests (their bombs inflate to
// 192 MiB), written into `dir`.
void writeHostileFiles(const QTemporaryDir &dir, const QStringList &names)
{
    QProcess generator;
    generator.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(ZD_SOURCE_DIR "/tools/generators/spreadsheet/write_hostile_files.py"), dir.path(),
                     QStringLiteral("--scale"), QStringLiteral("test"), QStringLiteral("--only"), names.join(',')});
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0)
        throw std::runtime_error("the generator failed: " + generator.readAllStandardError().toStdString());
}

struct ProbeRun {
    std::string output;  // what the probe printed: "ok ..." and the first row, or "error: ..."
    long peakMiB = 0;    // the child's peak resident memory
};

// Reads the file in a process of its own and measures that process's peak resident memory (its
// rusage from wait4). Under AddressSanitizer the resident memory still follows what the read
// allocates (the shadow adds an eighth); its quarantine of freed memory is kept small so that it
// does not count, and a single allocation past 1 GiB aborts the probe.
ProbeRun probe(const QString &file)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<std::string> environment;
    std::string asanOptions = "ASAN_OPTIONS=";
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("ASAN_OPTIONS=", 0) == 0)
            asanOptions = variable + ":";
        else
            environment.push_back(variable);
    }
    environment.push_back(asanOptions + "quarantine_size_mb=16:max_allocation_size_mb=1024");
    std::vector<char *> envp;
    for (std::string &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const std::string program = ZD_READ_PROBE;
    std::string path = file.toStdString();
    char *argv[] = {const_cast<char *>(program.c_str()), path.data(), nullptr};

    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("cannot start the probe");
    }
    ProbeRun run;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status))
        run.output += "the probe did not end normally (signal " + std::to_string(WTERMSIG(status)) + ")";
    run.peakMiB = usage.ru_maxrss / 1024;
    return run;
}

// What reading a small real file costs the probe: the measure the hostile files are held to.
long baselineMiB()
{
    return probe(fixture("openpyxl.xlsx")).peakMiB;
}

constexpr long kAllowanceMiB = 64;

}  // namespace

// Blanks around two cells, 192 MiB of them, in the worksheet, the shared strings and the ODS
// content, and a worksheet whose header declares 64 bytes: each is read whole, in the memory of a
// small file's read. Kept whole, each would need more than the 192 MiB it inflates to.
TEST(HostileFilesTest, BombsAreStreamed)
{
    QTemporaryDir dir;
    const QStringList names = {"blank_worksheet.xlsx", "blank_shared_strings.xlsx", "blank_content.ods", "lying_size.xlsx"};
    writeHostileFiles(dir, names);
    const long baseline = baselineMiB();
    const std::string firstRows[] = {"first=1\t2", "first=first\tsecond", "first=1\t2", "first=1\t2"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const ProbeRun run = probe(dir.filePath(names[i]));
        EXPECT_EQ(run.output.rfind("ok sheets=1 cells=2 ", 0), 0u) << names[i].toStdString() << ": " << run.output;
        EXPECT_NE(run.output.find(firstRows[i]), std::string::npos) << run.output;
        EXPECT_LT(run.peakMiB, baseline + kAllowanceMiB) << names[i].toStdString();
    }
}

// A text of a mebibyte used by 2000 cells, once in the shared strings and once as a repeated ODS
// cell: the cells share one cleaned text. A copy per cell would take 4 GB.
TEST(HostileFilesTest, SharedTextsAreCleanedOnce)
{
    QTemporaryDir dir;
    const QStringList names = {"shared_text_2000.xlsx", "repeated_text_2000.ods"};
    writeHostileFiles(dir, names);
    const long baseline = baselineMiB();
    for (const QString &name : names) {
        const ProbeRun run = probe(dir.filePath(name));
        // The text " word word ... \n" is trimmed at the front and its line feed marked.
        EXPECT_EQ(run.output.rfind("ok sheets=1 cells=2000 characters=" + std::to_string(2000 * ((1 << 20) + 2)) + " texts=1\n", 0), 0u)
            << name.toStdString() << ": " << run.output.substr(0, 200);
        EXPECT_NE(run.output.find("first=word word"), std::string::npos);
        EXPECT_LT(run.peakMiB, baseline + kAllowanceMiB) << name.toStdString();
    }
}

// Files that are refused by what they declare or hold before anything is inflated or built: an
// entry declaring 5 GiB, headers claiming almost 4 GiB in files of 141 and 160 bytes (which must
// never size an allocation), 200,000 sheets.
TEST(HostileFilesTest, RefusedBeforeTheyExpand)
{
    QTemporaryDir dir;
    writeHostileFiles(dir, {"declared_past_limit.xlsx", "many_sheets.xlsx", "many_sheets.ods"});
    const long baseline = baselineMiB();
    const std::pair<QString, std::string> cases[] = {
        {dir.filePath("declared_past_limit.xlsx"),
         "error: The archive inflates to more than the limit of 3072 MiB (at entry xl/worksheets/sheet1.xml)"},
        {fixture("lying_headers.xlsx"),
         "error: The archive entry xl/workbook.xml is corrupt: it declares 4294967294 compressed bytes, but the archive holds 141"},
        {fixture("lying_headers.ods"),
         "error: The archive entry mimetype is corrupt: it declares 4294967294 compressed bytes, but the archive holds 160"},
        {dir.filePath("many_sheets.xlsx"), "error: The file is too large: it holds more than 10000 sheets"},
        {dir.filePath("many_sheets.ods"), "error: The file is too large: it holds more than 10000 sheets"},
    };
    for (const auto &[file, message] : cases) {
        const ProbeRun run = probe(file);
        EXPECT_EQ(run.output, message + "\n");
        EXPECT_LT(run.peakMiB, baseline + kAllowanceMiB) << message;
    }
}

// An entry that declares 64 bytes but inflates past the budget fails while it is streamed.
TEST(HostileFilesTest, BudgetHoldsWhateverTheHeaderSays)
{
    QTemporaryDir dir;
    writeHostileFiles(dir, {"lying_size.xlsx"});
    QFile file(dir.filePath("lying_size.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ZipArchive archive(bytes, 64 << 20);
    ZipEntryStream stream(archive, "xl/worksheets/sheet1.xml");
    std::vector<char> buffer(1 << 16);
    std::string failure = "no failure";
    try {
        while (stream.read(buffer.data(), buffer.size()) > 0) {
        }
    } catch (const std::runtime_error &error) {
        failure = error.what();
    }
    EXPECT_EQ(failure, "The archive inflates to more than the limit of 64 MiB (at entry xl/worksheets/sheet1.xml)");
}

namespace {

const QByteArray kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A workbook of the given sheets (name, worksheet XML inside sheetData) and shared strings.
QByteArray workbook(const QList<std::pair<QByteArray, QByteArray>> &sheets, const QByteArray &sharedStrings = {})
{
    std::map<std::string, QByteArray> entries;
    QByteArray sheetList;
    QByteArray relations = "<Relationships><Relationship Id=\"s\" Type=\"" + kRelationships
                           + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QByteArray id = "r" + QByteArray::number(i);
        sheetList += "<sheet name=\"" + sheets[i].first + "\" r:id=\"" + id + "\"/>";
        relations += "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + "/worksheet\" Target=\"" + id + ".xml\"/>";
        entries["xl/" + id.toStdString() + ".xml"] = "<worksheet>" + sheets[i].second + "</worksheet>";
    }
    entries["xl/workbook.xml"] = "<workbook xmlns:r=\"" + kRelationships + "\"><sheets>" + sheetList + "</sheets></workbook>";
    entries["xl/_rels/workbook.xml.rels"] = relations + "</Relationships>";
    entries["xl/sharedStrings.xml"] = "<sst>" + sharedStrings + "</sst>";
    return makeZip(entries);
}

QByteArray ods(const QByteArray &tables)
{
    return makeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                    {"content.xml", "<office:document-content xmlns:office=\"o\" xmlns:table=\"t\" xmlns:text=\"x\">"
                                    "<office:body><office:spreadsheet>" + tables
                                        + "</office:spreadsheet></office:body></office:document-content>"}});
}

QByteArray rowOf(int row, int cells)
{
    QByteArray xml = "<row r=\"" + QByteArray::number(row) + "\">";
    for (int c = 0; c < cells; ++c)
        xml += "<c r=\"" + QByteArray(1, char('A' + c)) + QByteArray::number(row) + "\"><v>1</v></c>";
    return xml + "</row>";
}

std::string decodeFailure(const QByteArray &bytes, const SpreadsheetBudget &budget)
{
    try {
        SpreadsheetDecoder::decodeBytes(bytes, budget);
    } catch (const std::exception &error) {
        return error.what();
    }
    return "no failure";
}

}  // namespace

// Rows of four cells: four of them are sixteen cells, also against a limit of sixteen (a row used
// to count as a cell of its own, so a million rows of sixteen failed the limit meant for them).
// A row without cells takes a row and counts as one.
TEST(LimitsTest, CellsAreCountedNotRows)
{
    QByteArray grid;
    for (int r = 1; r <= 4; ++r)
        grid += rowOf(r, 4);
    const SpreadsheetBudget sixteen(16);
    EXPECT_EQ(decodeFailure(workbook({{"S", "<sheetData>" + grid + "</sheetData>"}}), sixteen), "no failure");
    EXPECT_EQ(decodeFailure(workbook({{"S", "<sheetData>" + grid + "</sheetData>"}}), SpreadsheetBudget(15)),
              "The sheet 'S' is too large: the file holds more than 15 cells");
    EXPECT_EQ(decodeFailure(workbook({{"S", "<sheetData>" + grid + "<row r=\"5\"/></sheetData>"}}), sixteen),
              "The sheet 'S' is too large: the file holds more than 16 cells");
    // The same grid as ODS, and as delimited text.
    const QByteArray odsRow = "<table:table-row><table:table-cell table:number-columns-repeated=\"4\"><text:p>1</text:p>"
                              "</table:table-cell></table:table-row>";
    EXPECT_EQ(decodeFailure(ods("<table:table table:name=\"S\">" + odsRow.repeated(4) + "</table:table>"), sixteen),
              "no failure");
    SpreadsheetBudget csvBudget(16);
    EXPECT_EQ(CSV::comma().countText(u"1,1,1,1\n1,1,1,1\n1,1,1,1\n1,1,1,1\n", csvBudget).rows, 4);
    SpreadsheetBudget tight(16);
    EXPECT_THROW(CSV::comma().countText(u"1,1,1,1\n1,1,1,1\n1,1,1,1\n1,1,1,1\n\n", tight), std::runtime_error);
}

// `<sheetData/>` is an empty sheet (it used to take a null pointer one byte further).
TEST(LimitsTest, EmptySheetData)
{
    const auto decoder = SpreadsheetDecoder::decodeBytes(workbook({{"S", "<sheetData/>"}, {"T", "<sheetData />"}}));
    EXPECT_EQ(decoder->tables().keys(), (QList<QString>{"S", "T"}));
    EXPECT_TRUE(decoder->tables().value("S").rows.isEmpty());
}

// The characters of a file's texts: a text shared by many cells counts once, a text per cell
// once per cell. And the number of sheets.
TEST(LimitsTest, TextsAndSheets)
{
    const SpreadsheetBudget ten(1000, 10);
    const QByteArray twoCellsOfOneString =
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row></sheetData>";
    EXPECT_EQ(decodeFailure(workbook({{"S", twoCellsOfOneString}}, "<si><t>sixsix</t></si>"), ten), "no failure");
    EXPECT_EQ(decodeFailure(workbook({{"S", twoCellsOfOneString}}, "<si><t>elevenchars</t></si>"), ten),
              "The file is too large: its texts hold more than 10 characters");
    EXPECT_EQ(decodeFailure(workbook({{"S", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>sixsix</t></is></c>"
                                            "<c r=\"B1\" t=\"str\"><v>sixsix</v></c></row></sheetData>"}}), ten),
              "The file is too large: its texts hold more than 10 characters");
    // A text far longer than the limit fails while it is gathered.
    EXPECT_EQ(decodeFailure(workbook({{"S", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + QByteArray(100000, 'x')
                                            + "</v></c></row></sheetData>"}}), ten),
              "The file is too large: its texts hold more than 10 characters");
    const QByteArray repeated = "<table:table table:name=\"S\"><table:table-row><table:table-cell "
                                "table:number-columns-repeated=\"50\"><text:p>sixsix</text:p></table:table-cell>"
                                "</table:table-row></table:table>";
    EXPECT_EQ(decodeFailure(ods(repeated), ten), "no failure");
    EXPECT_EQ(decodeFailure(ods(repeated + QByteArray(repeated).replace("\"S\"", "\"T\"")), ten),
              "The file is too large: its texts hold more than 10 characters");
    SpreadsheetBudget csvBudget(1000, 10);
    EXPECT_THROW(CSV::comma().countText(u"sixsix,sixsix", csvBudget), std::runtime_error);

    const SpreadsheetBudget twoSheets(1000, 1000, 2);
    EXPECT_EQ(decodeFailure(workbook({{"A", "<sheetData/>"}, {"B", "<sheetData/>"}}), twoSheets), "no failure");
    EXPECT_EQ(decodeFailure(workbook({{"A", "<sheetData/>"}, {"B", "<sheetData/>"}, {"C", "<sheetData/>"}}), twoSheets),
              "The file is too large: it holds more than 2 sheets");
    EXPECT_EQ(decodeFailure(ods("<table:table table:name=\"A\"/><table:table table:name=\"B\"/><table:table table:name=\"C\"/>"),
                            twoSheets),
              "The file is too large: it holds more than 2 sheets");
}

// Delimited text under the cell limit of the zip formats: a file whose rows, evened out to the
// longest one, would lay out too many cells fails before the rows are evened out.
TEST(LimitsTest, DelimitedTextIsLaidOutWithinTheLimit)
{
    QTemporaryDir dir;
    const QByteArray longRow = QByteArray("x,").repeated(5000) + "x\n";
    const QByteArray manyLines = QByteArray("y\n").repeated(4000);
    for (const char *name : {"grid.csv", "grid.tsv"}) {
        const bool tsv = QByteArray(name).endsWith("tsv");
        const QByteArray text = tsv ? QByteArray(longRow).replace(',', '\t') + manyLines : longRow + manyLines;
        Spreadsheet spreadsheet(writeFile(dir, name, text));
        try {
            spreadsheet.readSync();
            ADD_FAILURE() << name << " was read";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), "The sheet 'Sheet1' is too large: 4001 rows of 5001 columns; a file may hold at "
                                       "most 16777216 cells");
        }
        EXPECT_TRUE(spreadsheet.isEmpty());
    }
}
