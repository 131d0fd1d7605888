// The whole job through the assembled program, as a user does it: log in, choose the demo
// spreadsheet and its sheet, a dry run, a real run, then the backup opened again and restored.
// Checked from outside: the stand-in's journal file and records, the backup file and the .log.
#include "program_harness.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace {

using Json = nlohmann::json;

// The stand-in's journal file: one JSON object per request.
std::vector<Json> journal(const QString &path)
{
    std::vector<Json> lines;
    std::ifstream in(path.toStdString());
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

// "address data" of the gateway requests from the index on, e.g. "zd.file.persister.save {...}".
std::vector<std::string> gatewayRequests(const std::vector<Json> &lines, size_t from = 0)
{
    std::vector<std::string> requests;
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i]["address"].is_string())
            requests.push_back(lines[i]["address"].get<std::string>() + " " + lines[i]["data"].dump());
    return requests;
}

size_t countOf(const std::vector<std::string> &requests, const std::string &address)
{
    return std::count_if(requests.begin(), requests.end(),
                         [&](const std::string &r) { return r.rfind(address + " ", 0) == 0; });
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class OrderLimitsJobTest : public ProgramTest {
protected:
    // The limits of the demo files in the stand-in, by record id.
    std::map<std::string, std::string> limits()
    {
        std::map<std::string, std::string> found;
        for (const char *rid : {"#30:0", "#30:1", "#30:2", "#30:3", "#30:4", "#30:6"}) {
            const Json record = Json::parse(*sim.store().fileRecord(rid));
            found[rid] = record.contains("shop_order_amount_limit") ? record["shop_order_amount_limit"].dump() : "-";
        }
        return found;
    }
    // Start, the run to its end, and the saves the stand-in received meanwhile.
    size_t runCountingSaves()
    {
        const size_t seen = journal(journalPath()).size();
        run();
        return countOf(gatewayRequests(journal(journalPath()), seen), "zd.file.persister.save");
    }
    QStringList runLog() const
    {
        QStringList lines;
        for (const ZDLogInfo &e : WorkerRunnerModel::store().fetchAll())
            lines << e.message();
        return lines;
    }
};

TEST_F(OrderLimitsJobTest, LogInChooseTheSheetDryRunRunAndRestoreTheBackup)
{
    std::string skip;
    if (!PrivateSessionBus::start(PrivateSessionBus::Kind::NoBus, &skip))
        GTEST_SKIP() << skip;
    const QString folder = dir.filePath("orders");
    QDir().mkpath(folder);
    const QString spreadsheet = folder + "/bestellimieten.xlsx";
    ASSERT_TRUE(QFile::copy(ZD_SOURCE_DIR "/tools/korvel_sim/demo/bestellimieten.xlsx", spreadsheet));
    QFile::setPermissions(spreadsheet, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::map<std::string, std::string> before = limits();
    EXPECT_EQ(before, (std::map<std::string, std::string>{
                          {"#30:0", "10"}, {"#30:1", "10"}, {"#30:2", "5"}, {"#30:3", "25"}, {"#30:4", "-"}, {"#30:6", "40"}}));

    start();
    logIn();
    choose(spreadsheet);
    EXPECT_EQ(form()->tableSelector()->dropdown()->items(), (QStringList{"Bestellimieten", "Najaar"}));
    pick("Bestellimieten");
    EXPECT_TRUE(runLog().contains("Read 4 patch data items from spreadsheet.")) << runLog().join("\n").toStdString();
    EXPECT_TRUE(form()->optionsPanel()->checkBox()->value()) << "a dry run unless the user says otherwise";

    // The dry run reads everything and changes nothing: no save, no backup file.
    const size_t seen = journal(journalPath()).size();
    run();
    const std::vector<std::string> requests = gatewayRequests(journal(journalPath()), seen);
    EXPECT_EQ(countOf(requests, "zd.customer.persister.get.customer.by.name"), 1u);
    EXPECT_EQ(countOf(requests, "zd.file.persister.get.files.by.name"), 4u);
    EXPECT_EQ(countOf(requests, "zd.file.persister.save"), 0u);
    EXPECT_EQ(limits(), before);
    const QString backupName = "bestellimieten_backup_2024-03-07_14_05_01_Bestellimieten.tsv";
    EXPECT_FALSE(QFile::exists(folder + "/" + backupName));
    EXPECT_TRUE(runLog().contains("File: " + backupName)) << runLog().join("\n").toStdString();
    const QString logFile = folder + "/bestellimieten.log";
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile); }));
    EXPECT_TRUE(readText(logFile).contains("Dry-run (do not modify the database)"));

    // The real run writes the backup first, then saves every shop file's new limit.
    setDryRun(false);
    EXPECT_EQ(runCountingSaves(), 5u);
    EXPECT_EQ(limits(), (std::map<std::string, std::string>{
                            {"#30:0", "20"}, {"#30:1", "20"}, {"#30:2", "5"}, {"#30:3", "30"}, {"#30:4", "10"}, {"#30:6", "50"}}));
    const QString backup = folder + "/" + backupName;
    EXPECT_EQ(readText(backup), "artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n"
                                "100200\t10\t#30:0\tNL, A4, Folder zomer\n"
                                "100200\t10\t#30:1\tNL, A5, Folder zomer – extra\n"
                                "100300\t25\t#30:3\tBE, A1, Affiche Brussel – Ça va\n"
                                "100400\t0\t#30:4\tCH, A6, Kaart groeten uit Zürich\n"
                                "100600\t40\t#30:6\tDK, DL, Flyer Ærø – Øresund ½ €\n");
    ASSERT_TRUE(waitFor([&] { return !readText(logFile).contains("Dry-run"); }));
    const QString log = readText(logFile);
    EXPECT_TRUE(log.contains("100300: 25 -> 30")) << log.toStdString();
    EXPECT_TRUE(log.contains("100200: record not in shop folder (/Archive/Norvo/2023/)")) << log.toStdString();

    // The backup opened again is a restore sheet: the earlier limits come back.
    choose(backup);
    const QStringList sheets = form()->tableSelector()->dropdown()->items();
    ASSERT_EQ(sheets.size(), 1);
    pick(sheets.first());
    EXPECT_TRUE(runLog().contains("Read 5 restore data items from spreadsheet.")) << runLog().join("\n").toStdString();
    setDryRun(false);
    EXPECT_EQ(runCountingSaves(), 5u);
    EXPECT_EQ(limits(), (std::map<std::string, std::string>{
                            {"#30:0", "10"}, {"#30:1", "10"}, {"#30:2", "5"}, {"#30:3", "25"}, {"#30:4", "0"}, {"#30:6", "40"}}));
    EXPECT_TRUE(runLog().contains("100300: #30:3: 30 -> 25 restored")) << runLog().join("\n").toStdString();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(folder + "/" + backupName.chopped(4) + ".log"); }));

    // The journal carries no password.
    for (const Json &line : journal(journalPath()))
        EXPECT_EQ(line["path"].get<std::string>().find("bm9ydm8tZGVtbw"), std::string::npos);
}

}  // namespace
