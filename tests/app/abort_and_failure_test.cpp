// Abort at a held request, failures that end a run before anything is saved, and what a run
// refuses to change.
#include "app_run_fixture.h"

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

    // Start, wait until the worker has registered and the stand-in holds a request, press Abort.
    void abortAtHeldRequest()
    {
        sim.clearJournal();
        progressEvents.clear();
        const int before = readyEvents;
        controller->ON_Process(form);
        ASSERT_TRUE(sim.waitForHeld(1, std::chrono::seconds(20)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->model()->abortPort().has_value(); }, 20000));
        controller->ON_Abort();
        ASSERT_TRUE(QTest::qWaitFor([&] { return readyEvents == before + 1; }, 20000));
        settleEvents();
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

    QString spreadsheet;
};

TEST_F(AbortAndFailureTest, AbortAtAHeldCollectRequest)
{
    sim.setFault("zd.file.persister.get.files.by.name", "100300.pdf", SimFault::hold());
    abortAtHeldRequest();

    // "Abort processing" at once; the row ends with the interrupted search; the backup still holds
    // every record collected before it; the patch stage stops before its first row.
    const QStringList expected =
        headerLines()
        + QStringList{"I .", "I! COLLECT", "I .", "W 100100: record not in shop folder (/Archive/Norvo/2023/)",
                      "W 100200: nothing to do, already set at 12.0", "E Abort processing", "E 100300: not found",
                      "I .", "I! BACKUP", "I .", "I File: " + backupName(), "I .", "I 100100: 10, NL, A4, Folder zomer",
                      "I 100200: 12, NL, A2, Poster al 12", "I .", "I! PATCH", "I .", "I .", "I Ready (--)",
                      "E Processing is aborted, output may be incomplete (or removed)!", "I .",
                      "E! Completed with errors"};
    EXPECT_EQ(logEntries(), expected);
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(requests().size(), 9);  // the customer, four and three for two rows, the held search
    EXPECT_EQ(readFile(dir.filePath(backupName())),
              "artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n"
              "100100\t10\t#30:0\tNL, A4, Folder zomer\n"
              "100200\t12\t#30:2\tNL, A2, Poster al 12\n");
    EXPECT_EQ(records(), startRecords);
}

// The lines the worker writes in the user's language take the language active at Start.
TEST_F(AbortAndFailureTest, DutchAtStartGivesADutchBannerAndAbortLine)
{
    context.useLanguage("nl_NL");
    texts = &lookupNorvoOrderLimitsKorvelText(QLocale(QStringLiteral("nl_NL")));
    form->setDryRun(true);
    sim.setFault("zd.file.persister.get.files.by.name", "100100.pdf", SimFault::hold());
    abortAtHeldRequest();

    const QStringList log = logEntries();
    const QString stars = "W " + QString(80, '*');
    EXPECT_EQ(log.mid(8, 4), QStringList({"W .", stars, "W Dry-run (geen aanpassingen aan de database)", stars}));
    EXPECT_EQ(log.mid(15, 2), QStringList({"E Stop verwerking", "E 100100: not found"}));
    // The closing banner, then ".", "Klaar (--)", the abort line, "." and "Voltooid met fouten".
    EXPECT_EQ(log.mid(log.size() - 9, 4), QStringList({"W .", stars, "W Dry-run (geen aanpassingen aan de database)", stars}));
    EXPECT_EQ(log.last(), "E! Voltooid met fouten");
    EXPECT_TRUE(log.contains("I Klaar (--)"));
}

TEST_F(AbortAndFailureTest, AbortDuringThePatchLeavesOnlyBackedUpRecordsSaved)
{
    sim.setFault("zd.file.persister.save", "#30:4", SimFault::hold());
    abortAtHeldRequest();

    const QStringList log = logEntries();
    const QStringList tail = log.mid(log.indexOf("O 100400"));
    // The save in flight is ended; the rest of the row is not sent; the next row is not begun.
    EXPECT_EQ(tail, QStringList({"O 100400", "E Abort processing", "E 100400: save to database failed",
                                 "E 100400: record #30:5 not found", "E 100400: record #30:6 not found", "I .",
                                 "I Ready (--)", "E Processing is aborted, output may be incomplete (or removed)!",
                                 "I .", "E! Completed with errors"}));

    // Every record a save was sent for stands in the backup with its limit from before the run.
    const QString backup = QString::fromUtf8(readFile(dir.filePath(backupName())));
    const std::vector<OJson> bodies = saves();
    ASSERT_EQ(bodies.size(), 3u);  // #30:0, #30:3 and the held #30:4
    for (const OJson &body : bodies) {
        const std::string rid = body["@rid"];
        const QString line = QStringLiteral("\t%1\t%2\t").arg(startRecords.at(rid)["shop_order_amount_limit"].get<int>())
                                 .arg(QString::fromStdString(rid));
        EXPECT_TRUE(backup.contains(line)) << rid;
    }
    EXPECT_EQ(backup.count('\n'), 15);  // the header and all 14 collected records
    EXPECT_EQ(records().at("#30:5"), startRecords.at("#30:5"));
}

TEST_F(AbortAndFailureTest, FailedCustomerLookupFailsTheRunAndTheNextRunSucceeds)
{
    sim.setFault("zd.customer.persister.get.customer.by.name", SimFault::errorReply());
    runToEnd();

    const QStringList collectFrame = {"I .", "I! COLLECT", "I ."};
    EXPECT_EQ(logEntries(),
              headerLines() + collectFrame + failureEnd("The customer Norvo could not be read from the back end"));
    EXPECT_EQ(crumbTexts(), QStringList({"Start", "Collect", "Error"}));
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(fileNames(), QStringList({"orders.gui", "orders.xlsx"}));  // no backup, no .log

    // The same worker thread registers its values again without a fault.
    sim.clearFault("zd.customer.persister.get.customer.by.name");
    runToEnd();
    EXPECT_EQ(logEntries().last(), "E! Completed with errors");  // the sheet's own bad rows
    EXPECT_TRUE(logEntries().contains("O 100100: 10 -> 12, NL, A4, Folder zomer"));
    EXPECT_EQ(saves().size(), 13u);
    EXPECT_TRUE(QFile::exists(dir.filePath(backupName())));
    EXPECT_TRUE(QFile::exists(dir.filePath("orders.log")));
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
    const QString sheet = writeFile("refuse.tsv", "artikelnr.\tmax. bestel. Hoev.\n"
                                                  "101600\t-1\n"
                                                  "101600\t8\n"
                                                  "300100\t9\n"
                                                  "300200\t9\n");
    choose(sheet, "Sheet1");
    runToEnd();

    const QStringList log = logEntries();
    EXPECT_TRUE(log.contains(R"(E 101600: "-1" must be larger than zero)"));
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
