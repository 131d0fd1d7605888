// The order-limits form state: what each sheet gives in the run log, the form-state file, and
// failures that become error lines instead of escaping.
#include "app_run_fixture.h"

#include "foundation/text/file_extension.h"

#include <QFile>

namespace {

using MyFormTest = AppRunFixture;

TEST_F(MyFormTest, EachSheetGivesItsRecordCountOrItsError)
{
    struct Case {
        QString file;
        QString sheet;
        QStringList log;
        bool valid;
    };
    const QString twentySeven = "I Read 27 patch data items from spreadsheet.";
    const QString three = "I Read 3 patch data items from spreadsheet.";
    const QList<Case> cases = {
        {"orders.xlsx", "Bestellimieten", {twentySeven}, true},
        {"orders.xlsx", "Zonder aantal", {"E MissingHeadersException({PatchDataHeaders.orderAmount})"}, false},
        {"orders.xlsx", "Dubbele kop", {"E DuplicateHeadersException({omschrijving})"}, false},
        {"orders.xlsx", "Q1.2024", {"I Read 2 patch data items from spreadsheet."}, true},
        // No sheet has an empty name: the patch attempt's failure is the one left.
        {"orders.xlsx", "", {"E MissingSheetsException({SheetNames.nothing})"}, false},
        {"patch_small.ods", "Blad1", {three}, true},
        {"patch_small_comma.csv", "Sheet1", {three}, true},
        {"patch_small_semicolon.csv", "Sheet1", {three}, true},
        {"patch_small.tsv", "Sheet1", {three}, true},
        {"restore.tsv", "Sheet1", {"I Read 8 restore data items from spreadsheet."}, true},
    };
    for (const Case &c : cases) {
        choose(copyFixture(c.file), c.sheet);
        EXPECT_EQ(logEntries(), c.log) << c.file.toStdString() << " " << c.sheet.toStdString();
        EXPECT_EQ(validity->isValid(), c.valid) << c.sheet.toStdString();
        EXPECT_EQ(form->restoreData().isEmpty() || form->patchData().isEmpty(), true);
    }
    choose(copyFixture("orders.xlsx"), "Q1.2024");
    EXPECT_EQ(*form->sheets(), QStringList({"Bestellimieten", "Zonder aantal", "Dubbele kop", "Q1.2024"}));

    // A header without rows, of a patch or a restore sheet: nothing read, which the log says; not
    // valid.
    for (const QByteArray &header : {QByteArray("artikelnr.\tmax. bestel. Hoev.\n"),
                                     QByteArray("@rid\tartikelnr.\tmax. bestel. Hoev.\n")}) {
        choose(writeFile("empty.tsv", header), "Sheet1");
        EXPECT_EQ(logEntries(), QStringList({"E The sheet holds no rows below its header."})) << header.toStdString();
        EXPECT_FALSE(validity->isValid());
    }

    // One record, in Dutch.
    texts = &lookupNorvoOrderLimitsKorvelText(QLocale(QStringLiteral("nl_NL")));
    choose(writeFile("one.tsv", "artikelnr.\t@rid\tmax. bestel. Hoev.\n100100\t#30:0\t10\n"), "Sheet1");
    EXPECT_EQ(logEntries(), QStringList({u"I Eén restore data item gelezen uit de spreadsheet."_qs}));
}

TEST_F(MyFormTest, TheSameSheetAgainKeepsItsRecordsAndReportsThemAgain)
{
    choose(copyFixture("orders.xlsx"), "Q1.2024");
    const QList<PatchData> records = form->patchData();
    context.bus->fire(FormInfoEvent{"something else"});
    form->setSheet("Q1.2024");
    form->doValidate(nullptr);
    waitUntilRead();
    EXPECT_EQ(form->patchData(), records);
    EXPECT_EQ(logEntries(), QStringList({"I Read 2 patch data items from spreadsheet."}));
}

TEST_F(MyFormTest, ValidationWaitsForTheReading)
{
    form->setFile(makeFormFile(copyFixture("orders.xlsx")));
    form->setSheet("Bestellimieten");
    EXPECT_TRUE(form->isReading());
    validity->setValid(true);
    EXPECT_FALSE(form->doValidate(nullptr));  // not while reading: Start stays off
    EXPECT_FALSE(validity->isValid());
    waitUntilRead();
    EXPECT_TRUE(validity->isValid());  // the validation asked for meanwhile ran at the end
    EXPECT_EQ(logEntries(), QStringList({"I Read 27 patch data items from spreadsheet."}));
}

TEST_F(MyFormTest, FormStateFileIsWrittenAndRestoredWhenTheSpreadsheetIsChosenAgain)
{
    const QString spreadsheet = copyFixture("orders.xlsx", "u1/data/orders.xlsx");
    choose(spreadsheet, "Q1.2024");
    form->setDryRun(false);
    form->doWriteToGuiJson();
    EXPECT_EQ(QString::fromUtf8(readFile(dir.filePath("u1/data/orders.gui"))),
              "{\n  \"file\": \"" + FileExtension::resolvedPath(dir.path()) + "/<username>/data/orders.xlsx\",\n"
              "  \"sheet\": \"Q1.2024\",\n  \"dry-run\": false\n}");

    form = makeForm();
    EXPECT_TRUE(form->dryRun());
    form->setFile(makeFormFile(spreadsheet));
    form->doValidate(nullptr);
    waitUntilRead();
    EXPECT_EQ(form->sheet(), "Q1.2024");
    EXPECT_FALSE(form->dryRun());
    EXPECT_EQ(form->patchData().size(), 2);
    EXPECT_TRUE(validity->isValid());
    EXPECT_EQ(logEntries(), QStringList({"I Read 2 patch data items from spreadsheet."}));

    // Another spreadsheet without a form-state file: its own sheets, none chosen, no records; the
    // dry-run flag keeps its value.
    form->setFile(makeFormFile(copyFixture("patch_small.tsv", "u1/data/patch_small.tsv")));
    form->doValidate(nullptr);
    waitUntilRead();
    EXPECT_EQ(*form->sheets(), QStringList({"Sheet1"}));
    EXPECT_EQ(form->sheet(), std::nullopt);
    EXPECT_TRUE(form->patchData().isEmpty());
    EXPECT_FALSE(form->dryRun());
    EXPECT_FALSE(validity->isValid());
}

TEST_F(MyFormTest, SheetNamesComeFromTheChosenFileNotFromTheStoredPath)
{
    const QString spreadsheet = copyFixture("orders.xlsx", "copied/orders.xlsx");
    // A form-state file copied along from another place, naming another spreadsheet.
    writeFile("copied/orders.gui", "{\n  \"file\": \"" + appFixture("patch_small.tsv").toUtf8()
                                       + "\",\n  \"sheet\": \"Q1.2024\"\n}");
    form->setFile(makeFormFile(spreadsheet));
    waitUntilRead();
    EXPECT_EQ(*form->sheets(), QStringList({"Bestellimieten", "Zonder aantal", "Dubbele kop", "Q1.2024"}));
    EXPECT_EQ(form->sheet(), "Q1.2024");
    EXPECT_EQ(form->patchData().size(), 2);
    EXPECT_TRUE(form->dryRun());  // no "dry-run" stored: the flag stays

    // A stored sheet that is gone: the missing-sheet line, not valid until a sheet is chosen.
    writeFile("copied/orders.gui", R"({"file": "x", "sheet": "Blad9", "dry-run": false})");
    form->setFile(makeFormFile(spreadsheet));
    form->doValidate(nullptr);
    waitUntilRead();
    EXPECT_EQ(logEntries(), QStringList({"E MissingSheetsException({SheetNames.nothing})"}));
    EXPECT_FALSE(validity->isValid());
    EXPECT_FALSE(form->dryRun());
}

TEST_F(MyFormTest, FailuresBecomeErrorLinesOfTheForm)
{
    const QString spreadsheet = copyFixture("orders.xlsx");
    choose(spreadsheet, "Q1.2024");

    // A file that cannot be read changes nothing.
    form->setFile(makeFormFile(dir.filePath("missing.xlsx")));
    form->setFile(makeFormFile(writeFile("notes.txt", "x")));
    waitUntilRead();
    const QStringList log = logEntries();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[1].startsWith("E ")) << log[1].toStdString();
    EXPECT_EQ(log[2], "E Unhandled format '.txt'.");
    EXPECT_EQ(*form->file(), spreadsheet);
    EXPECT_EQ(form->sheet(), "Q1.2024");

    // As the form view does it: a choice it cannot read, then the validation. The error line stays;
    // the old file's records are not reported again over it, and the form stays valid for them.
    form->setFile(makeFormFile(writeFile("other.txt", "x")));
    form->doValidate(nullptr);
    waitUntilRead();
    const QStringList after = logEntries();
    EXPECT_EQ(after.size(), 4) << "no clearing, no count of the old file";
    EXPECT_EQ(after.last(), "E Unhandled format '.txt'.");
    EXPECT_TRUE(validity->isValid());
    EXPECT_EQ(*form->file(), spreadsheet);

    // A broken form-state file: the spreadsheet is chosen, the state not restored.
    const QString other = copyFixture("orders.xlsx", "broken/orders.xlsx");
    for (const QByteArray &gui : {QByteArray("{ not json"), QByteArray(R"({"file": "x", "sheet": 5})"),
                                  QByteArray(R"({"file": "x", "sheet": "Q1.2024", "dry-run": "no"})")}) {
        writeFile("broken/orders.gui", gui);
        form->setFile(makeFormFile(other));
        waitUntilRead();
        EXPECT_EQ(*form->file(), other);
        EXPECT_EQ(form->sheet(), std::nullopt) << gui.toStdString();
        ASSERT_EQ(logEntries().size(), 1);
        EXPECT_TRUE(logEntries()[0].startsWith("E The form state could not be read from " + dir.filePath("broken/orders.gui")))
            << logEntries()[0].toStdString();
    }
}

// Starts as the Start button does and waits until the run has ended or Start has given up: the
// controller no longer waits for the form and the form reads nothing.
class MyFormStartTest : public MyFormTest {
protected:
    void SetUp() override
    {
        MyFormTest::SetUp();
        busy = context.bus->on<BusyEvent>([this](const BusyEvent &) { ++busyEvents; });
    }
    void TearDown() override
    {
        busy.cancel();
        MyFormTest::TearDown();
    }

    // A sheet of article 100300 (#30:3, limit 8 in the stand-in), with the given quantities, its
    // modification time set by the test so that no check depends on the clock's granularity.
    QString writeSheet(const QByteArray &rows, const QDateTime &modified)
    {
        const QString path = writeFile("sheet.tsv", "artikelnr.\tmax. bestel. Hoev.\n" + rows);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        return path;
    }

    qint64 limitOf(const std::string &rid) { return records().at(rid)["shop_order_amount_limit"].get<qint64>(); }

    static QDateTime at(int minute) { return QDateTime(QDate(2024, 3, 7), QTime(14, minute), Qt::UTC); }

    EventBusSubscription busy;
    int busyEvents = 0;
};

// The file changed after it was chosen: Start reads it again before the run, and the run takes the
// new values, both for a change of size and for one of the same size with another time.
TEST_F(MyFormStartTest, AChangedSpreadsheetIsReadAgainAndTheRunTakesItsNewValues)
{
    const QString sheet = writeSheet("100300\t7\n", at(0));
    choose(sheet, "Sheet1");
    form->setDryRun(false);

    writeSheet("100300\t9\n100100\t11\n", at(0));  // larger, same time
    sim.clearJournal();
    controller->ON_Process(form);
    // Nothing starts while the file is read, and a second Start meanwhile starts nothing.
    EXPECT_TRUE(form->isReading());
    EXPECT_FALSE(validity->isValid());
    controller->ON_Process(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return readyEvents == 1; }, kWaitLimitMs));
    settleEvents();
    EXPECT_EQ(busyEvents, 1);
    EXPECT_EQ(form->patchData().size(), 2);
    EXPECT_TRUE(logEntries().contains("I Patch items:    2")) << logEntries().join('\n').toStdString();
    EXPECT_EQ(limitOf("#30:3"), 9);
    EXPECT_EQ(limitOf("#30:0"), 11);
    EXPECT_EQ(saves().size(), 2u);

    writeSheet("100300\t6\n100100\t11\n", at(1));  // the same size, another time
    runToEnd();
    EXPECT_EQ(limitOf("#30:3"), 6);
    EXPECT_EQ(busyEvents, 2);

    // Unchanged since: nothing is read at Start.
    controller->ON_Process(form);
    EXPECT_FALSE(form->isReading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return readyEvents == 3; }, kWaitLimitMs));
}

// A changed file that no longer gives records, and a file that is gone, are error lines; no run
// starts and nothing reaches the back end.
TEST_F(MyFormStartTest, AChangedSpreadsheetWithoutRecordsOrAGoneOneStartsNoRun)
{
    struct Case {
        const char *what;
        QByteArray content;
        QStringList log;
    };
    const QList<Case> cases = {
        {"without the quantity column", "artikelnr.\n100300\n",
         {"E MissingHeadersException({PatchDataHeaders.orderAmount})"}},
        {"without rows", "artikelnr.\tmax. bestel. Hoev.\n", {"E The sheet holds no rows below its header."}},
        {"emptied", "", {"E MissingHeadersException({PatchDataHeaders.articleNumber, PatchDataHeaders.orderAmount})"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        choose(writeSheet("100300\t7\n", at(0)), "Sheet1");
        writeFile("sheet.tsv", c.content);
        controller->ON_Process(form);
        waitUntilRead();
        EXPECT_EQ(logEntries(), c.log);
        EXPECT_TRUE(form->patchData().isEmpty());
        EXPECT_FALSE(validity->isValid());
    }

    const QString sheet = writeSheet("100300\t7\n", at(0));
    choose(sheet, "Sheet1");
    ASSERT_TRUE(QFile::remove(sheet));
    controller->ON_Process(form);
    settleEvents();
    EXPECT_EQ(logEntries(), QStringList({"I Read one patch data item from spreadsheet.",
                                         "E The spreadsheet " + sheet + " is no longer there."}));

    EXPECT_EQ(busyEvents, 0);
    EXPECT_EQ(readyEvents, 0);
    EXPECT_TRUE(sim.journal().empty());
    EXPECT_FALSE(QFile::exists(dir.filePath("sheet.gui")));

    // Back as it was read: Start runs it.
    writeSheet("100300\t7\n", at(0));
    runToEnd();
    EXPECT_EQ(busyEvents, 1);
}

// A form-state file that cannot be written (here a folder stands in its place, which stops root as
// well) is the last line of the log: the form's own clearing and count come before it.
TEST_F(MyFormStartTest, AFormStateFileThatCannotBeWrittenIsTheLastLine)
{
    choose(copyFixture("patch_small.tsv", "blocked/patch_small.tsv"), "Sheet1");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("blocked/patch_small.gui")));
    sim.clearJournal();
    controller->ON_Process(form);
    settleEvents();
    const QStringList log = logEntries();
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], "I Read 3 patch data items from spreadsheet.");
    EXPECT_TRUE(log[1].startsWith("E The form state could not be written to " + dir.filePath("blocked/patch_small.gui")))
        << log[1].toStdString();
    EXPECT_EQ(busyEvents, 0);
    EXPECT_TRUE(sim.journal().empty());
}

}  // namespace
