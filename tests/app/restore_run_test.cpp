// A hand-made restore sheet on the fresh seed: every branch of the restore stage, for real and as
// a dry run.
#include "app_run_fixture.h"

namespace {

// runRestore copies restore.tsv, chooses its sheet, sets the dry-run flag and runs the form to
// completion. It checks the four summary log entries, then returns the eight result lines, one per
// sheet row. Log entries start with their level: I, W or E.
class RestoreRunTest : public AppRunFixture {
protected:
    QStringList runRestore(bool dryRun)
    {
        const QString sheet = copyFixture("restore.tsv");
        choose(sheet, "Sheet1");
        form->setDryRun(dryRun);
        runToEnd();
        const QStringList log = logEntries();
        // Entries 4 to 7 are the run summary. The sheet has a rid column, so all eight rows count
        // as restore items and none as patch items.
        EXPECT_EQ(log.mid(4, 4), QStringList({"I File:           File: '" + sheet + "'", "I Sheet:          Sheet1",
                                              "I Patch items:    0", "I Restore items:  8"}));
        // The +2 skips the RESTORE heading and the line after it. If the heading were absent,
        // indexOf gives -1, from becomes 1, and the returned lines fail the comparison.
        const qsizetype from = log.indexOf("I! RESTORE") + 2;
        return log.mid(from, 8);
    }
};

TEST_F(RestoreRunTest, EveryBranchOfTheRestoreStage)
{
    // Rows act in sheet order, so the second #30:3 row starts from the 5 that the first row saved.
    EXPECT_EQ(runRestore(false), QStringList({
                                     "W 100100: #30:0: nothing to do, already set at 10",
                                     "I 100300: #30:3: 8 -> 5 restored",
                                     // the same record again, read as the row above saved it
                                     "I 100300: #30:3: 5 -> 6 restored",
                                     "E 100900: save to database failed",
                                     "I 101000: #30:11: 0 -> 4 restored",
                                     // never read, never saved
                                     R"(E 101100: #30:12: "10K" is not a numeric value)",
                                     "W 100200: #30:2: nothing to do, already set at 12",
                                     "E 999999: record #30:99 not found in database",
                                 }));
    // The reads are listed in sheet order. #30:12 is absent because its quantity "10K" is rejected
    // before any read, and #30:99 is read once and reported as not found.
    const QString read = R"(file.get.file.by.id {"file":"%1","_withFingerprint":false})";
    QStringList expected;
    for (const char *rid : {"#30:0", "#30:3", "#30:3", "#30:10", "#30:11", "#30:2", "#30:99"})
        expected << read.arg(rid);
    // filter keeps only the read requests from the recorded request list, so saves and other calls
    // do not disturb the comparison.
    QStringList reads = requests().filter("get.file.by.id");
    EXPECT_EQ(reads, expected);
    const std::vector<OJson> bodies = saves();
    // There are four save bodies because the save for #30:10 was sent and failed on the server
    // side. The two #30:3 saves carry 5 and then 6.
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[0].dump(), saveBody(startRecordWithLimit("#30:3", 5)).dump());
    EXPECT_EQ(bodies[1].dump(), saveBody(startRecordWithLimit("#30:3", 6)).dump());
    EXPECT_EQ(bodies[2].dump(), saveBody(startRecordWithLimit("#30:10", 6)).dump());
    EXPECT_EQ(bodies[3].dump(), saveBody(startRecordWithLimit("#30:11", 4)).dump());
    // The record whose quantity was not numeric is unchanged from its starting state.
    EXPECT_EQ(records().at("#30:12"), startRecords.at("#30:12"));
}

TEST_F(RestoreRunTest, DryRunReadsEveryRecordAndSavesNothing)
{
    // Without saves, the second #30:3 row still starts from 8. #30:10 reports 3 -> 6 because no
    // save is attempted that could fail.
    EXPECT_EQ(runRestore(true), QStringList({
                                    "W 100100: #30:0: nothing to do, already set at 10",
                                    "I 100300: #30:3: 8 -> 5 not restored because of dry-run",
                                    "I 100300: #30:3: 8 -> 6 not restored because of dry-run",
                                    "I 100900: #30:10: 3 -> 6 not restored because of dry-run",
                                    "I 101000: #30:11: 0 -> 4 not restored because of dry-run",
                                    R"(E 101100: #30:12: "10K" is not a numeric value)",
                                    "W 100200: #30:2: nothing to do, already set at 12",
                                    "E 999999: record #30:99 not found in database",
                                }));
    // Every read still happens in dry run, but the save list is empty and the stored records equal
    // startRecords.
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(records(), startRecords);
    const QStringList stars = {"W " + QString(80, '*')};
    // Log entries 8 to 11 form the dry-run banner: a "." line, 80 asterisks, the message, and 80
    // asterisks again.
    EXPECT_EQ(logEntries().mid(8, 4), QStringList({"W ."}) + stars + QStringList({"W Dry-run (do not modify the database)"}) + stars);
}

// A quantity that is no whole number is never restored; "not found in database" only where the back
// end answered so, and every other failure names its cause.
TEST_F(RestoreRunTest, RestoreNamesTheCauseOfEachFailure)
{
    // Faults are keyed by address and parameter. Reading #30:0 answers with an HTML 500, and
    // saving #30:11 drops the connection.
    sim.setFault("zd.file.persister.get.file.by.id", "#30:0", SimFault::html500());
    sim.setFault("zd.file.persister.save", "#30:11", SimFault::dropConnection());
    // The sheet row 100300 has quantity 12.5. 999999 maps to #30:99, which the seed lacks.
    choose(writeFile("back.tsv", "artikelnr.\tmax. bestel. Hoev.\t@rid\n"
                                 "100300\t12.5\t#30:3\n100100\t9\t#30:0\n101000\t4\t#30:11\n999999\t5\t#30:99\n"),
           "Sheet1");
    form->setDryRun(false);
    runToEnd();

    const QStringList log = logEntries();
    // The tail after the RESTORE heading holds one line per row, then the closing summary. Any E
    // line turns the result into "Completed with errors".
    EXPECT_EQ(log.mid(log.indexOf("I! RESTORE") + 2),
              QStringList({R"(E 100300: #30:3: "12.5" is not a whole number)",
                           "E 100100: record #30:0 not read: server error 500",
                           "E 101000: record #30:11: save outcome unknown, connection lost (it held 0 before)",
                           "E 999999: record #30:99 not found in database", "I .", "I Ready (--)", "I .",
                           "E! Completed with errors"}));
    // No request names #30:3, so the non-whole quantity is rejected before anything is read.
    EXPECT_TRUE(requests().filter("#30:3").isEmpty());
    // Records equal startRecords, so neither the 500 read nor the dropped save left a change in
    // the store.
    EXPECT_EQ(records(), startRecords);
}

}  // namespace
