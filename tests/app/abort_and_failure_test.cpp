// Abort at a held request, failures that end a run before anything is saved, and what a run
// refuses to change.
#include "app_run_fixture.h"
#include "../wait_limit.h"

namespace {

class AbortAndFailureTest : public AppRunFixture {
protected:
    void SetUp() override
    {
        AppRunFixture::SetUp();
        spreadsheet = copyFixture("orders.xlsx");
        choose(spreadsheet, "Bestellimieten");
        form->setDryRun(false);
    }

    // How long a request may still take after Abort. A test whose held request is answered
    // later uses a grace no test run could outlast; one whose request is never answered may use
    // a short one, since the cut comes whatever the speed.
    void useAbortGrace(std::chrono::milliseconds grace)
    {
        context.workerValue = std::make_shared<Worker>(
            myWorkerParametersCallbackWith([this](QWidget *) -> const NorvoOrderLimitsKorvelText & { return *texts; }),
            myWorkerCallbackWith({std::chrono::milliseconds(0), &AppRunFixture::backupTime, grace}));
    }

    // Start, wait until the worker has registered and the stand-in holds a request, press Abort.
    void abortAtHeldRequest()
    {
        sim.clearJournal();
        progressEvents.clear();
        readyBefore = readyEvents;
        controller->ON_Process(form);
        ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->model()->abortPort().has_value(); }, kWaitLimitMs));
        controller->ON_Abort();
    }

    void waitForTheEnd()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return readyEvents == readyBefore + 1; }, kWaitLimitMs));
        settleEvents();
    }

    // Abort while the stand-in holds the request of this address and key, which the back end
    // then answers: well within the grace, which no test run could outlast.
    void abortWhileHeldThenAnswered(const std::string &address, const std::string &key)
    {
        useAbortGrace(std::chrono::seconds(60));
        sim.setFault(address, key, SimFault::hold());
        abortAtHeldRequest();
        sim.clearFault(address, key);
        sim.releaseHeld();
        waitForTheEnd();
    }

    // Abort while the stand-in holds a request it never answers: cut once the grace has passed,
    // whatever the machine's speed.
    void abortWhileHeldForever(const std::string &address, const std::string &key)
    {
        useAbortGrace(std::chrono::milliseconds(100));
        sim.setFault(address, key, SimFault::hold());
        abortAtHeldRequest();
        waitForTheEnd();
    }

    // A small patch sheet: the article with three shop files (5, 5 and 10), then one with one.
    void chooseThreeFilesSheet()
    {
        choose(writeFile("three.tsv", "artikelnr.\tmax. bestel. Hoev.\n100400\t3\n100300\t9\n"), "Sheet1");
        form->setDryRun(false);
    }
    // A restore sheet of two rows: #30:3 (now 8) to 5, then #30:11 (no limit) to 4.
    void chooseRestoreSheet()
    {
        choose(writeFile("back.tsv", "artikelnr.\tmax. bestel. Hoev.\t@rid\n100300\t5\t#30:3\n101000\t4\t#30:11\n"),
               "Sheet1");
        form->setDryRun(false);
    }

    // Its backup: the three files, and the next row's file when that row was collected.
    static QByteArray threeFilesBackup(bool withNextRow)
    {
        return QByteArray("artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n"
                          "100400\t5\t#30:4\tNL, A6, Kaart A\n"
                          "100400\t5\t#30:5\tBE, A6, Kaart B\n"
                          "100400\t10\t#30:6\tDE, A6, Kaart C\n")
               + (withNextRow ? "100300\t8\t#30:3\tNL, A5, Flyer\n" : "");
    }

    // The log from the first line of the named stage on.
    static QStringList from(const QString &line)
    {
        const QStringList log = logEntries();
        return log.mid(log.indexOf(line));
    }

    QStringList headerLines() const
    {
        return startLines() + QStringList{"I File:           File: '" + spreadsheet + "'", "I Sheet:          Bestellimieten",
                                          "I Patch items:    27", "I Restore items:  0"};
    }

    QStringList failureEnd(const QString &message) const
    {
        return {"E " + message, "I .", "E Error", "E Processing is aborted, output may be incomplete (or removed)!"};
    }

    const QStringList abortedEnd = {"I .", "I Ready (--)", "E Processing is aborted, output may be incomplete (or removed)!",
                                    "I .", "E! Completed with errors"};
    QString spreadsheet;
    int readyBefore = 0;
};

const QString read = QStringLiteral(R"(file.get.file.by.id {"file":"%1","_withFingerprint":false})");
const QString path = QStringLiteral(R"(file.get.physical.path.fragment.by.id {"file":"%1"})");
const QString search = QStringLiteral(R"(file.get.files.by.name {"customer":"#21:0","name":"%1.pdf"})");
const QString customer = QStringLiteral(R"(customer.get.customer.by.name {"name":"Norvo"})");

// The saved record ids, in order.
QStringList savedIds(const std::vector<OJson> &bodies)
{
    QStringList ids;
    for (const OJson &body : bodies)
        ids.append(QString::fromStdString(body["@rid"].get<std::string>()));
    return ids;
}

// Abort while the first file of a row is read: that read is answered, the row's other files are
// still read and noted, the next row is not begun, and the backup holds the whole row.
TEST_F(AbortAndFailureTest, AbortDuringAHeldCollectReadFinishesTheRow)
{
    chooseThreeFilesSheet();
    abortWhileHeldThenAnswered("zd.file.persister.get.file.by.id", "#30:4");

    EXPECT_EQ(from("I! COLLECT"),
              QStringList({"I! COLLECT", "I .", "E Abort processing", "W 100400: not all items have the same amount [5, 5, 10]",
                           "I .", "I! BACKUP", "I .", "I File: three_backup_2024-03-07_14_05_01_Sheet1.tsv", "I .",
                           "I 100400: 5, NL, A6, Kaart A", "I 100400: 5, BE, A6, Kaart B", "I 100400: 10, DE, A6, Kaart C",
                           "I .", "I! PATCH", "I ."})
                  + abortedEnd);
    EXPECT_EQ(requests(), QStringList({customer, search.arg("100400"), path.arg("#30:4"), read.arg("#30:4"),
                                       path.arg("#30:5"), read.arg("#30:5"), path.arg("#30:6"), read.arg("#30:6")}));
    EXPECT_EQ(readFile(dir.filePath("three_backup_2024-03-07_14_05_01_Sheet1.tsv")), threeFilesBackup(false));
    EXPECT_EQ(records(), startRecords);
}

// Abort while the first save of a row is held, and the back end then answers it: nothing failed,
// so nothing is said to have failed, and the row's other files are saved as well: the article is
// wholly patched. The next row is not begun.
TEST_F(AbortAndFailureTest, AbortDuringAHeldSaveThatIsAnsweredPatchesTheWholeRow)
{
    chooseThreeFilesSheet();
    abortWhileHeldThenAnswered("zd.file.persister.save", "#30:4");

    EXPECT_EQ(from("I! PATCH"), QStringList({"I! PATCH", "I .", "O 100400", "E Abort processing",
                                             "I 100400: 5 -> 3, NL, A6, Kaart A", "I 100400: 5 -> 3, BE, A6, Kaart B",
                                             "I 100400: 10 -> 3, DE, A6, Kaart C"})
                                    + abortedEnd);
    EXPECT_TRUE(logEntries().filter("failed").isEmpty());
    EXPECT_EQ(savedIds(saves()), QStringList({"#30:4", "#30:5", "#30:6"}));
    std::map<std::string, OJson> expected = startRecords;
    for (const char *rid : {"#30:4", "#30:5", "#30:6"})
        expected[rid] = startRecordWithLimit(rid, 3);
    EXPECT_EQ(records(), expected);  // #30:3 of the next row keeps its 8
}

// A save the back end never answers is cut once the grace has passed: its outcome is unknown and
// the line names the limit the backup holds for it; the row's later files are not sent at all and
// say so, file by file. Nothing is called failed or not found.
TEST_F(AbortAndFailureTest, ASaveNeverAnsweredIsCutAndTheRowIsReportedFileByFile)
{
    chooseThreeFilesSheet();
    abortWhileHeldForever("zd.file.persister.save", "#30:4");

    EXPECT_EQ(from("I! PATCH"),
              QStringList({"I! PATCH", "I .", "O 100400", "E Abort processing",
                           "E 100400: record #30:4: save cut off by Abort, outcome unknown (the backup holds 5)",
                           "E 100400: record #30:5 not saved because of Abort",
                           "E 100400: record #30:6 not saved because of Abort"})
                  + abortedEnd);
    // The held save is the last request: #30:5 and #30:6 were never asked for.
    const QStringList sent = requests();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.last().startsWith("file.save ")) << sent.last().toStdString();
    EXPECT_EQ(sent.filter("#30:5").size(), 2);  // its path and read in the collect stage only
    EXPECT_EQ(savedIds(saves()), QStringList({"#30:4"}));
    EXPECT_EQ(readFile(dir.filePath("three_backup_2024-03-07_14_05_01_Sheet1.tsv")), threeFilesBackup(true));
    EXPECT_EQ(records(), startRecords);  // the held save has not been carried out (yet)
}

// A search held at Abort and never answered: cut, and said so in the language of the log.
TEST_F(AbortAndFailureTest, DutchAtStartGivesADutchBannerAndAbortLine)
{
    context.useLanguage("nl_NL");
    texts = &lookupNorvoOrderLimitsKorvelText(QLocale(QStringLiteral("nl_NL")));
    form->setDryRun(true);
    abortWhileHeldForever("zd.file.persister.get.files.by.name", "100100.pdf");

    const QStringList log = logEntries();
    const QString stars = "W " + QString(80, '*');
    EXPECT_EQ(log.mid(8, 4), QStringList({"W .", stars, "W Dry-run (geen aanpassingen aan de database)", stars}));
    EXPECT_EQ(log.mid(15, 2), QStringList({"E Stop verwerking", "E 100100: not searched because of Abort"}));
    // The closing banner, then ".", "Klaar (--)", the abort line, "." and "Voltooid met fouten".
    EXPECT_EQ(log.mid(log.size() - 9, 4), QStringList({"W .", stars, "W Dry-run (geen aanpassingen aan de database)", stars}));
    EXPECT_EQ(log.last(), "E! Voltooid met fouten");
    EXPECT_TRUE(log.contains("I Klaar (--)"));
    EXPECT_EQ(requests(), QStringList({customer, search.arg("100100")}));
}

// A restore row under way at Abort is finished: its held read is answered, and its save still
// follows. The next row is not begun.
TEST_F(AbortAndFailureTest, AbortDuringARestoreFinishesTheRowUnderWay)
{
    chooseRestoreSheet();
    abortWhileHeldThenAnswered("zd.file.persister.get.file.by.id", "#30:3");

    EXPECT_EQ(from("I! RESTORE"),
              QStringList({"I! RESTORE", "I .", "E Abort processing", "I 100300: #30:3: 8 -> 5 restored"}) + abortedEnd);
    EXPECT_EQ(savedIds(saves()), QStringList({"#30:3"}));
    EXPECT_EQ(requests().filter("#30:11"), QStringList());
    EXPECT_EQ(records().at("#30:3"), startRecordWithLimit("#30:3", 5));
    EXPECT_EQ(records().at("#30:11"), startRecords.at("#30:11"));
}

// A restore save never answered: cut, its outcome unknown, and the line names the limit the record
// held before the restore, so that the user knows what to check.
TEST_F(AbortAndFailureTest, ARestoreSaveNeverAnsweredNamesTheLimitHeldBefore)
{
    chooseRestoreSheet();
    abortWhileHeldForever("zd.file.persister.save", "#30:3");

    EXPECT_EQ(from("I! RESTORE"),
              QStringList({"I! RESTORE", "I .", "E Abort processing",
                           "E 100300: record #30:3: save cut off by Abort, outcome unknown (it held 8 before)"})
                  + abortedEnd);
    EXPECT_EQ(requests().filter("#30:11"), QStringList());
    EXPECT_EQ(records(), startRecords);
}

// "not found" and "save to database failed" only where the back end answered so; every other
// failure names its cause, and a save whose answer was lost has an unknown outcome. A row whose
// search failed is not called "not found" in the patch stage either: its records may exist.
TEST_F(AbortAndFailureTest, ARunNamesTheCauseOfEachFailure)
{
    const std::string json = "application/json";
    sim.setFault("zd.file.persister.get.files.by.name", "100300.pdf", SimFault::html500());
    sim.setFault("zd.file.persister.get.files.by.name", "101100.pdf", SimFault::dropConnection());
    sim.setFault("zd.file.persister.get.files.by.name", "101400.pdf", SimFault::closeUnanswered());
    sim.setFault("zd.file.persister.get.files.by.name", "101500.pdf", SimFault::reply(200, json, "{\"status\":"));
    sim.setFault("zd.file.persister.get.files.by.name", "101600.pdf", SimFault::reply(200, json, R"({"status":"ok"})"));
    sim.setFault("zd.file.persister.get.physical.path.fragment.by.id", "#30:0", SimFault::dropConnection());
    sim.setFault("zd.file.persister.get.file.by.id", "#30:2", SimFault::reply(200, "text/html", "<html>Log in</html>"));
    sim.setFault("zd.file.persister.get.file.by.id", "#30:13", SimFault::closeUnanswered(), 1);  // in the patch stage
    sim.setFault("zd.file.persister.save", "#30:11", SimFault::reply(502, json, R"({"status":"error"})"));
    sim.setFault("zd.file.persister.save", "#30:14", SimFault::dropConnection());
    choose(writeFile("causes.tsv", "artikelnr.\tmax. bestel. Hoev.\n"
                                   "100300\t9\n101100\t9\n101400\t9\n101500\t9\n101600\t9\n"
                                   "100500\t9\n100100\t12\n100700\t9\n100200\t13\n100800\t9\n"
                                   "101000\t7\n100900\t7\n101200\t7\n101300\t7\n"),
           "Sheet1");
    form->setDryRun(false);
    runToEnd();

    const QStringList log = logEntries();
    const QStringList collect = log.mid(log.indexOf("I! COLLECT") + 2, 17);
    EXPECT_EQ(collect, QStringList({"E 100300: search failed: server error 500",
                                    "E 101100: search failed: connection lost",
                                    "E 101400: search failed: connection lost",
                                    "E 101500: search failed: unreadable reply",
                                    "E 101600: search failed: unreadable reply",  // an answer without "ids"
                                    "E 100500: not found",  // the back end's own answer
                                    "E 100100: physical path not read for #30:0: connection lost",
                                    "W 100100: record not in shop folder (/Archive/Norvo/2023/)",
                                    "E 100700: physical path not found for #30:8",
                                    "E 100200: record #30:2 not read: unreadable reply",
                                    "E 100800: record #30:9 not found",
                                    "I 101000", "I 100900", "I 101200", "I 101300", "I .", "I! BACKUP"}));
    EXPECT_EQ(from("I! PATCH"),
              QStringList({"I! PATCH", "I .", "E 100300: not saved, search failed: server error 500",
                           "E 101100: not saved, search failed: connection lost",
                           "E 101400: not saved, search failed: connection lost",
                           "E 101500: not saved, search failed: unreadable reply",
                           "E 101600: not saved, search failed: unreadable reply",
                           "E 100500: record not found",  // the back end said so
                           // 100100, 100700, 100200 and 100800 kept no file to patch
                           "E 101000: record #30:11: save outcome unknown, server error 502 (the backup holds 0)",
                           "E 100900: save to database failed",
                           "E 101200: record #30:13 not read: connection lost",
                           "E 101300: record #30:14: save outcome unknown, connection lost (the backup holds 6)",
                           "I .", "I Ready (--)", "I .", "E! Completed with errors"}));
}

TEST_F(AbortAndFailureTest, FailedCustomerLookupFailsTheRunAndTheNextRunSucceeds)
{
    sim.setFault("zd.customer.persister.get.customer.by.name", SimFault::errorReply());
    runToEnd();

    const QStringList collectFrame = {"I .", "I! COLLECT", "I ."};
    EXPECT_EQ(logEntries(),
              headerLines() + collectFrame + failureEnd("The customer Norvo could not be read from the back end: not found"));
    EXPECT_EQ(crumbTexts(), QStringList({"Start", "Collect", "Error"}));
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(fileNames(), QStringList({"orders.gui", "orders.xlsx"}));  // no backup, no .log

    // The same worker thread registers its values again without a fault.
    sim.clearFault("zd.customer.persister.get.customer.by.name");
    runToEnd();
    EXPECT_EQ(logEntries().last(), "E! Completed with errors");  // the sheet's own bad rows
    EXPECT_TRUE(logEntries().contains("O 100100: 10 -> 12, NL, A4, Folder zomer"));
    EXPECT_EQ(saves().size(), 11u);
    EXPECT_TRUE(QFile::exists(dir.filePath(backupName())));
    EXPECT_TRUE(QFile::exists(dir.filePath("orders.log")));

    // With the back end gone, the failure names why.
    sim.stop();
    runToEnd();
    EXPECT_EQ(logEntries(), headerLines() + collectFrame
                                + failureEnd("The customer Norvo could not be read from the back end: connection refused"));
}

// Abort while the customer is looked up, which never answers: the log says the customer was not
// read, and the backup that still follows holds no record.
TEST_F(AbortAndFailureTest, AbortDuringTheCustomerLookupSaysTheCustomerWasNotRead)
{
    abortWhileHeldForever("zd.customer.persister.get.customer.by.name", "Norvo");

    EXPECT_EQ(from("I! COLLECT"), QStringList({"I! COLLECT", "I .", "E Abort processing",
                                               "E The customer Norvo was not read because of Abort", "I .",
                                               "I! BACKUP", "I .", "I File: " + backupName(), "I .", "I .",
                                               "I! PATCH", "I ."})
                                      + abortedEnd);
    EXPECT_EQ(requests(), QStringList({customer}));
    EXPECT_EQ(readFile(dir.filePath(backupName())), "artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n");
}

// A read cut by Abort in the collect stage names the record, never as "not found"; the row's later
// files are not asked for, and say so.
TEST_F(AbortAndFailureTest, ACollectReadCutByAbortNamesWhatWasNotRead)
{
    chooseThreeFilesSheet();
    abortWhileHeldForever("zd.file.persister.get.file.by.id", "#30:4");
    EXPECT_EQ(from("I! COLLECT"),
              QStringList({"I! COLLECT", "I .", "E Abort processing", "E 100400: record #30:4 not read because of Abort",
                           "E 100400: record #30:5 not read because of Abort",
                           "E 100400: record #30:6 not read because of Abort", "I .", "I! BACKUP", "I .",
                           "I File: three_backup_2024-03-07_14_05_01_Sheet1.tsv", "I .", "I .", "I! PATCH", "I ."})
                  + abortedEnd);
    EXPECT_EQ(requests(), QStringList({customer, search.arg("100400"), path.arg("#30:4"), read.arg("#30:4")}));
}

TEST_F(AbortAndFailureTest, ARestoreReadCutByAbortNamesWhatWasNotRestored)
{
    chooseRestoreSheet();
    abortWhileHeldForever("zd.file.persister.get.file.by.id", "#30:3");
    EXPECT_EQ(from("I! RESTORE"),
              QStringList({"I! RESTORE", "I .", "E Abort processing", "E 100300: record #30:3 not restored because of Abort"})
                  + abortedEnd);
    EXPECT_EQ(requests(), QStringList({read.arg("#30:3")}));
    EXPECT_EQ(records(), startRecords);
}

TEST_F(AbortAndFailureTest, CustomerWithoutRidFailsBeforeAnySearch)
{
    sim.store().addCustomer("#21:0", "Norvo", R"({"@class":"Customer","name":"Norvo"})");
    runToEnd();

    const QStringList collectFrame = {"I .", "I! COLLECT", "I ."};
    EXPECT_EQ(logEntries(), headerLines() + collectFrame + failureEnd("The customer record of Norvo has no \"@rid\""));
    EXPECT_EQ(requests(), QStringList({R"(customer.get.customer.by.name {"name":"Norvo"})"}));
}

TEST_F(AbortAndFailureTest, FolderInTheBackupsPlaceFailsTheRunBeforeAnySave)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(backupName()));
    runToEnd();

    const QStringList log = logEntries();
    const QStringList tail = log.mid(log.indexOf("I! BACKUP") - 1);
    EXPECT_EQ(tail, QStringList({"I .", "I! BACKUP", "I .", "I File: " + backupName(), "I ."})
                        + failureEnd("Cannot create the backup file '" + dir.filePath(backupName())
                                     + "': a folder of that name is in the way"));
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(records(), startRecords);
}

// A limit that a backup could not give back (12.5, or a text) is left alone; a sheet's own
// duplicate row that the collect stage rejected never saves, whichever row comes first.
TEST_F(AbortAndFailureTest, WhatARunRefusesToChange)
{
    sim.store().addFile("#30:30", "#21:0", "300100.pdf", "/Shop/Norvo/Half/",
                        R"({"@rid":"#30:30","shop_order_amount_limit":7.5,"media_land":"NL"})");
    sim.store().addFile("#30:31", "#21:0", "300200.pdf", "/Shop/Norvo/Text/",
                        R"({"@rid":"#30:31","shop_order_amount_limit":"10K","media_land":"NL"})");
    sim.store().addFile("#30:32", "#21:0", "300300.pdf", "/Shop/Norvo/Fraction/",
                        R"({"@rid":"#30:32","shop_order_amount_limit":10,"media_land":"NL"})");
    const QString sheet = writeFile("refuse.tsv", "artikelnr.\tmax. bestel. Hoev.\n"
                                                  "101600\t-1\n"
                                                  "101600\t8\n"
                                                  "300100\t9\n"
                                                  "300200\t9\n"
                                                  "300300\t12.5\n");
    choose(sheet, "Sheet1");
    runToEnd();

    const QStringList log = logEntries();
    EXPECT_TRUE(log.contains(R"(E 101600: "-1" must be larger than zero)"));
    // A fraction is never cut to a whole number: the row is not even searched.
    EXPECT_TRUE(log.contains(R"(E 300300: "12.5" is not a whole number)"));
    EXPECT_TRUE(log.contains("E 300300: record not found"));
    EXPECT_TRUE(requests().filter("300300").isEmpty());
    EXPECT_TRUE(log.contains("E 300100: record #30:30 has a limit that is not a whole number (7.5)"));
    EXPECT_TRUE(log.contains("E 300200: record #30:31 has a limit that is not a whole number (10K)"));
    const QStringList patch = log.mid(log.indexOf("I! PATCH") + 2);
    EXPECT_EQ(patch.mid(0, 2), QStringList({"E 101600: record not found", "O 101600: 4 -> 8, NL, A4, Dubbel"}));
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0]["shop_order_amount_limit"], 8);
    EXPECT_EQ(readFile(dir.filePath("refuse_backup_2024-03-07_14_05_01_Sheet1.tsv")),
              "artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n101600\t4\t#30:17\tNL, A4, Dubbel\n");
}

}  // namespace
