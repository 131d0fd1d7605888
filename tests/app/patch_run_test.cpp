// A whole patch run against the stand-in and the restore of its backup, checked line by line and
// request by request; the same sheet as a dry run.
#include "app_run_fixture.h"
#include "limited_file_system.h"

#include <QFileInfo>

#include <cstdlib>

namespace {

QString search(const QString &article)
{
    return QStringLiteral(R"(file.get.files.by.name {"customer":"#21:0","name":"%1.pdf"})").arg(article);
}
QString path(const QString &rid) { return QStringLiteral(R"(file.get.physical.path.fragment.by.id {"file":"%1"})").arg(rid); }
QString read(const QString &rid) { return QStringLiteral(R"(file.get.file.by.id {"file":"%1","_withFingerprint":false})").arg(rid); }
QString save(const QString &rid) { return QStringLiteral("file.save ") + rid; }
const QString customer = QStringLiteral(R"(customer.get.customer.by.name {"name":"Norvo"})");

// The journal with each save shortened to the id it saves (its body is checked on its own).
QStringList brief(const QStringList &requests)
{
    QStringList texts;
    for (const QString &text : requests)
        texts.append(text.startsWith("file.save ")
                         ? save(QString::fromStdString(OJson::parse(text.mid(10).toStdString())["@rid"].get<std::string>()))
                         : text);
    return texts;
}

const QString stars(80, '*');

QStringList banner() { return {"W .", "W " + stars, "W Dry-run (do not modify the database)", "W " + stars}; }

// The records the collect stage notes, in reading order: what the backup lists.
const QStringList backupLines = {
    "100100: 10, NL, A4, Folder zomer",
    "100200: 12, NL, A2, Poster al 12",
    "100300: 8, NL, A5, Flyer",
    "100400: 5, NL, A6, Kaart A",
    "100400: 5, BE, A6, Kaart B",
    "100400: 10, DE, A6, Kaart C",
    "100900: 3, NL, A4, Opslagfout",
    "101000: 0, NL, A4, Zonder limiet",
    "101100: 12, NL, A4, Limiet als 12.0",
    "101200: 4, NL, A4 liggend, Tab here, CR LF there, ESC  end",
    u"101300: 6, Österreich, ½ A4, Ærø – Øresund € 😀 Ça va"_qs,
    "101400: 2, NL, A1, Extra velden",
    "101500: 5, NL, A4, Leesfout bij patch",
    "101600: 4, NL, A4, Dubbel",
};

// Their record ids, in the same order.
const QStringList backupRids = {"#30:0",  "#30:2",  "#30:3",  "#30:4",  "#30:5",  "#30:6",  "#30:10",
                                "#30:11", "#30:12", "#30:13", "#30:14", "#30:15", "#30:16", "#30:17"};

QByteArray expectedBackup()
{
    QByteArray bytes = "artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n";
    for (qsizetype i = 0; i < backupLines.size(); ++i) {
        const QString line = backupLines[i];
        const QString article = line.section(": ", 0, 0);
        const QString rest = line.section(": ", 1);
        bytes += (article + "\t" + rest.section(", ", 0, 0) + "\t" + backupRids[i] + "\t" + rest.section(", ", 1) + "\n")
                     .toUtf8();
    }
    return bytes;
}

class PatchRunTest : public AppRunFixture {
protected:
    // The log of the Bestellimieten sheet, from the first worker line to the end.
    QStringList expectedPatchLog(const QString &spreadsheet, bool dryRun) const
    {
        QStringList log = startLines();
        log << "I File:           File: '" + spreadsheet + "'" << "I Sheet:          Bestellimieten"
            << "I Patch items:    27" << "I Restore items:  0";
        if (dryRun)
            log << banner();
        log << "I ." << "I! COLLECT" << "I ."
            << "W 100100: record not in shop folder (/Archive/Norvo/2023/)"
            << "W 100200: nothing to do, already set at 12.0"
            << "I 100300"
            << "W 100400: not all items have the same amount [5, 5, 10]"
            << R"(E : "" is not a numeric value)"  // the blank row
            << "E 100500: not found"
            << "W 100600: no files found"
            << "E 100700: physical path not found for #30:8"
            << "E 100800: record #30:9 not found"
            << "I 100900" << "I 101000" << "I 101100" << "I 101200" << "I 101300" << "I 101400" << "I 101500"
            << "I 101600"
            << R"(E 200100: "0" must be larger than zero)"
            << R"(E 200200: "0.5" is not a whole number)"
            << R"(E 200300: "-4" must be larger than zero)"
            << R"(E 200400: "1." is not a numeric value)"
            << R"(E 200500: "1,5" is not a numeric value)"
            << R"(E 200600: "10K" is not a numeric value)"
            << R"(E 200700: "" is not a numeric value)"
            << R"(E 200800: "12345678901234567890" is out of range)"
            << "E 101600: already processed (duplicate)"
            << R"(E 101600: "0" must be larger than zero)";
        log << "I ." << "I! BACKUP" << "I ." << "I File: " + backupName() << "I .";
        for (const QString &line : backupLines)
            log << "I " + line;
        log << "I ." << "I! PATCH" << "I ."
            << "O 100100: 10 -> 12, NL, A4, Folder zomer"
            << "W 100200: nothing to do, already set at 12.0, NL, A2, Poster al 12"
            << "O 100300: 8 -> +12, NL, A5, Flyer"
            // three files: the article alone, then a line for each file
            << "O 100400"
            << "W 100400: nothing to do, already set at 5, NL, A6, Kaart A"
            << "W 100400: nothing to do, already set at 5, BE, A6, Kaart B"
            << "I 100400: 10 -> 5, DE, A6, Kaart C"
            << "E : record not found"
            << "E 100500: record not found"
            // 100600 to 100800 were collected without a file to patch: nothing to say
            << (dryRun ? "O 100900: 3 -> 7, NL, A4, Opslagfout" : "E 100900: save to database failed")
            << "O 101000: 0 -> 7, NL, A4, Zonder limiet"
            << "O 101100: 12 -> 15, NL, A4, Limiet als 12.0"
            << "O 101200: 4 -> 7, NL, A4 liggend, Tab here, CR LF there, ESC  end"
            << u"O 101300: 6 -> 7, Österreich, ½ A4, Ærø – Øresund € 😀 Ça va"_qs
            << "O 101400: 2 -> 7, NL, A1, Extra velden"
            << "E 101500: record #30:16 not found"
            << "O 101600: 4 -> 6, NL, A4, Dubbel";
        for (const char *article : {"200100", "200200", "200300", "200400", "200500", "200600", "200700", "200800"})
            log << QStringLiteral("E %1: record not found").arg(article);
        // The duplicate that passed saves last and wins; the one with 0 never saves.
        log << "O 101600: 4 -> 9, NL, A4, Dubbel" << "E 101600: record not found";
        if (dryRun)
            log << banner();
        log << "I ." << "I Ready (--)" << "I ." << "E! Completed with errors";
        return log;
    }

    QStringList expectedPatchRequests(bool dryRun) const
    {
        QStringList r = {customer};
        r << search("100100") << path("#30:0") << read("#30:0") << path("#30:1");
        r << search("100200") << path("#30:2") << read("#30:2");
        r << search("100300") << path("#30:3") << read("#30:3");
        r << search("100400");
        for (const QString rid : {"#30:4", "#30:5", "#30:6"})
            r << path(rid) << read(rid);
        r << search("100500") << search("100600") << search("100700") << path("#30:8");
        r << search("100800") << path("#30:9") << read("#30:9");
        const QList<std::pair<QString, QString>> singles = {{"100900", "#30:10"}, {"101000", "#30:11"}, {"101100", "#30:12"},
                                                            {"101200", "#30:13"}, {"101300", "#30:14"}, {"101400", "#30:15"},
                                                            {"101500", "#30:16"}, {"101600", "#30:17"}, {"101600", "#30:17"}};
        for (const auto &[article, rid] : singles)
            r << search(article) << path(rid) << read(rid);
        // The patch stage reads every record whose limit differs and saves it.
        for (const QString rid : {"#30:0", "#30:3", "#30:6", "#30:10", "#30:11", "#30:12", "#30:13", "#30:14", "#30:15", "#30:16",
                                  "#30:17", "#30:17"}) {
            r << read(rid);
            if (!dryRun && rid != "#30:16")  // that read fails
                r << save(rid);
        }
        return r;
    }

    static std::vector<ProgressEvent> expectedPatchProgress()
    {
        std::vector<ProgressEvent> p;
        const auto items = [&](int from, int to, int total) {
            for (int i = from; i <= to; ++i)
                p.push_back({i, total, true});
        };
        p.push_back({1, 3, false});
        items(1, 27, 27);
        p.push_back({2, 3, false});
        items(1, 14, 14);
        p.push_back({3, 3, false});
        items(1, 15, 14);  // the duplicate that passed runs the position past the total
        return p;
    }
};

TEST_F(PatchRunTest, PatchRunAndItsRestoreCheckedCompletely)
{
    const QString spreadsheet = copyFixture("orders.xlsx", "u1/data/orders.xlsx");
    choose(spreadsheet, "Bestellimieten");
    ASSERT_TRUE(validity->isValid());
    form->setDryRun(false);
    runToEnd();

    // The log: frames, header lines, row lines in order, the summary.
    EXPECT_EQ(logEntries(), expectedPatchLog(spreadsheet, false));
    EXPECT_EQ(crumbTexts(), QStringList({"Start", "Collect", "Backup", "Patch", "Ready"}));
    EXPECT_EQ(progressEvents, expectedPatchProgress());

    // The requests, one at a time in this order.
    EXPECT_EQ(brief(requests()), expectedPatchRequests(false));
    // Each saved body is the record read with the new limit as an integer, "@payload" first.
    const std::vector<std::pair<std::string, qint64>> saved = {
        {"#30:0", 12}, {"#30:3", 12}, {"#30:6", 5}, {"#30:10", 7}, {"#30:11", 7}, {"#30:12", 15}, {"#30:13", 7},
        {"#30:14", 7}, {"#30:15", 7}, {"#30:17", 6}, {"#30:17", 9}};
    const std::vector<OJson> bodies = saves();
    ASSERT_EQ(bodies.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(bodies[i].dump(), saveBody(startRecordWithLimit(saved[i].first, saved[i].second)).dump()) << i;

    // The back end now: every save but the failing one applied, the last duplicate winning.
    std::map<std::string, OJson> expected = startRecords;
    for (const auto &[rid, limit] : saved)
        if (rid != "#30:10")
            expected[rid] = startRecordWithLimit(rid, limit);
    const std::map<std::string, OJson> patched = records();
    EXPECT_EQ(patched, expected);
    for (const auto &[rid, record] : patched)
        EXPECT_EQ(record.dump(), expected[rid].dump()) << rid;  // the other fields byte for byte

    // The backup, complete before the first save.
    const QString backup = dir.filePath("u1/data/" + backupName());
    EXPECT_EQ(readFile(backup), expectedBackup());
    EXPECT_TRUE(QFile::exists(dir.filePath("u1/data/orders.log")));

    // The restore of that backup, read back through the form as a restore sheet.
    sim.clearFault("zd.file.persister.get.file.by.id", "#30:16");  // readable again
    choose(backup, "Sheet1");
    ASSERT_EQ(form->restoreData().size(), 14);
    runToEnd();
    QStringList restoreLog = startLines();
    restoreLog << "I File:           File: '" + backup + "'" << "I Sheet:          Sheet1" << "I Patch items:    0"
               << "I Restore items:  14" << "I ." << "I! RESTORE" << "I ."
               << "I 100100: #30:0: 12 -> 10 restored"
               << "W 100200: #30:2: nothing to do, already set at 12"
               << "I 100300: #30:3: 12 -> 8 restored"
               << "W 100400: #30:4: nothing to do, already set at 5"
               << "W 100400: #30:5: nothing to do, already set at 5"
               << "I 100400: #30:6: 5 -> 10 restored"
               << "W 100900: #30:10: nothing to do, already set at 3"
               << "I 101000: #30:11: 7 -> 0 restored"
               << "I 101100: #30:12: 15 -> 12 restored"
               << "I 101200: #30:13: 7 -> 4 restored"
               << "I 101300: #30:14: 7 -> 6 restored"
               << "I 101400: #30:15: 7 -> 2 restored"
               << "W 101500: #30:16: nothing to do, already set at 5"
               << "I 101600: #30:17: 9 -> 4 restored"
               << "I ." << "I Ready (--)" << "I ." << "W! Completed with warnings";
    EXPECT_EQ(logEntries(), restoreLog);
    EXPECT_EQ(crumbTexts(), QStringList({"Start", "Restore", "Ready"}));
    std::vector<ProgressEvent> restoreProgress = {{1, 1, false}};
    for (int i = 1; i <= 14; ++i)
        restoreProgress.push_back({i, 14, true});
    EXPECT_EQ(progressEvents, restoreProgress);

    QStringList restoreRequests;
    const std::vector<std::pair<std::string, qint64>> restored = {
        {"#30:0", 10},  {"#30:3", 8},  {"#30:6", 10}, {"#30:11", 0}, {"#30:12", 12},
        {"#30:13", 4}, {"#30:14", 6}, {"#30:15", 2}, {"#30:17", 4}};
    for (const QString &rid : backupRids) {
        restoreRequests << read(rid);
        if (rid != "#30:2" && rid != "#30:4" && rid != "#30:5" && rid != "#30:10" && rid != "#30:16")
            restoreRequests << save(rid);
    }
    EXPECT_EQ(brief(requests()), restoreRequests);
    const std::vector<OJson> restoreBodies = saves();
    ASSERT_EQ(restoreBodies.size(), restored.size());
    for (size_t i = 0; i < restored.size(); ++i)
        EXPECT_EQ(restoreBodies[i].dump(), saveBody(startRecordWithLimit(restored[i].first, restored[i].second)).dump())
            << i;

    // The back end is as it was at the start. Two records read differently but count the same: a
    // record without a limit now holds 0 (a missing limit counts as 0, and the backup notes 0),
    // and the limit written 12.0 is the integer 12.
    std::map<std::string, OJson> afterRestore = records();
    EXPECT_EQ(afterRestore.at("#30:11").dump(), startRecordWithLimit("#30:11", 0).dump());
    EXPECT_EQ(afterRestore.at("#30:12").dump(), startRecordWithLimit("#30:12", 12).dump());
    EXPECT_EQ(afterRestore.at("#30:12"), startRecords.at("#30:12"));  // numbers compare by value
    afterRestore.erase("#30:11");
    afterRestore.erase("#30:12");
    EXPECT_EQ(afterRestore.size(), startRecords.size() - 2);
    for (const auto &[rid, record] : afterRestore) {
        EXPECT_EQ(record.dump(), startRecords.at(rid).dump()) << rid;
    }

    // A second restore finds everything in place and saves nothing.
    runToEnd();
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(requests().size(), 14);
    EXPECT_EQ(logEntries().last(), "W! Completed with warnings");
    EXPECT_TRUE(logEntries().filter(" restored").isEmpty());
}

// Where the spreadsheet's folder can neither rename without replacing nor make hard links, and
// cannot be synced (FUSE mounts of SMB shares, sshfs), the run goes as anywhere else: the backup
// is a copy, whole under its name, and no part file stays. In a fresh process in which the
// folder behaves so.
TEST_F(PatchRunTest, WithoutRenameFlagsOrHardLinksThePatchRunGoesOn)
{
    const LimitedFileSystem::Errors errors{EPERM, ENOTSUP, 0};
    const LimitedFileSystem limited(dir.path(), errors);
    const auto run = [&] {
        LimitedFileSystem::Body body(dir);
        LimitedFileSystem::expectActive(dir.path(), errors);
        const QString spreadsheet = copyFixture("orders.xlsx");
        choose(spreadsheet, "Bestellimieten");
        form->setDryRun(false);
        runToEnd();
        EXPECT_EQ(logEntries(), expectedPatchLog(spreadsheet, false));
        EXPECT_EQ(saves().size(), 11u);
        const QString backup = dir.filePath(backupName());
        EXPECT_TRUE(QFileInfo::exists(backup) && readFile(backup) == expectedBackup());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({"orders.gui", "orders.log", "orders.xlsx", backupName()}));
        return body.exitCode();
    };
    EXPECT_EXIT(std::_Exit(run()), testing::ExitedWithCode(0), "");
}

// A part file that cannot be removed once the backup has its name is a warning of the run, which
// goes on: the backup is whole.
TEST_F(PatchRunTest, APartFileThatStaysBesideTheBackupIsAWarning)
{
    const LimitedFileSystem::Errors errors{EPERM, ENOTSUP, EACCES};
    const LimitedFileSystem limited(dir.path(), errors);
    const auto run = [&] {
        LimitedFileSystem::Body body(dir);
        LimitedFileSystem::expectActive(dir.path(), errors);
        choose(writeFile("one.tsv", "artikelnr.\tmax. bestel. Hoev.\n100300\t9\n"), "Sheet1");
        form->setDryRun(false);
        runToEnd();
        const QString name = "one_backup_2024-03-07_14_05_01_Sheet1.tsv";
        const QString part = dir.filePath("." + name + ".part");
        const QStringList log = logEntries();
        EXPECT_EQ(log.mid(log.indexOf("I File: " + name) + 1, 6),
                  QStringList({"I .", "I 100300: 8, NL, A5, Flyer",
                               "W Could not remove the part file '" + part + "' of the backup: Permission denied", "I .",
                               "I! PATCH", "I ."}));
        EXPECT_EQ(log.last(), "W! Completed with warnings");
        EXPECT_EQ(saves().size(), 1u);
        EXPECT_EQ(readFile(dir.filePath(name)), "artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n"
                                                "100300\t8\t#30:3\tNL, A5, Flyer\n");
        EXPECT_TRUE(QFile::exists(part));
        return body.exitCode();
    };
    EXPECT_EXIT(std::_Exit(run()), testing::ExitedWithCode(0), "");
}

TEST_F(PatchRunTest, DryRunSavesNothingAndWritesNoBackup)
{
    const QString spreadsheet = copyFixture("orders.xlsx");
    choose(spreadsheet, "Bestellimieten");
    ASSERT_TRUE(form->dryRun());  // the default
    runToEnd();

    EXPECT_EQ(logEntries(), expectedPatchLog(spreadsheet, true));
    EXPECT_EQ(brief(requests()), expectedPatchRequests(true));
    EXPECT_EQ(records(), startRecords);
    // The backup's name was shown, and nothing of that name exists.
    EXPECT_EQ(fileNames(), QStringList({"orders.gui", "orders.log", "orders.xlsx"}));
}

}  // namespace
