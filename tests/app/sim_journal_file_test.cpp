/*
 * Checks KorvelSim's journal, which writes each HTTP request as one JSON line. A line holds a
 * sequence number, the method and path, and the decoded gateway address and data, and it is
 * written before the reply is sent. SimJournalFileTest loads the seed, sets the journal file and
 * starts the server in that order, then opens a session straight through the store. Tests send
 * requests with SimClient and stop the server before reading the file. SimProgramTest runs the
 * built korvel_sim executable as a separate process and learns its port from a port file.
 */
#include "app_test_files.h"
#include "sim_client.h"

#include "../wait_limit.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The file must be empty or end with '\n', so no partial last line is tolerated. Splitting leaves
// an empty final piece, which is skipped. Json::parse throws on a malformed line, failing the
// test.
std::vector<Json> journalLines(const QString &path)
{
    std::vector<Json> lines;
    const QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith('\n'));
    for (const QByteArray &line : bytes.split('\n'))
        if (!line.isEmpty())
            lines.push_back(Json::parse(line.toStdString()));
    return lines;
}

// The stand-in with the seed, journalling into a temporary file.
class SimJournalFileTest : public testing::Test {
protected:
    // The session comes from the store, not from a login request, so the journal's first line is
    // the test's first request.
    void SetUp() override
    {
        sim.loadSeed(appFixture("seed.json").toStdString());
        sim.setJournalFile(path.toStdString());
        sim.start();
        session = *sim.store().createSession("demo");
    }

    // Members are built in declaration order, so dir exists before path is taken from it. sim is
    // destroyed before dir.
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.jsonl");
    KorvelSim sim;
    std::string session;
};

TEST_F(SimJournalFileTest, OneJsonLinePerRequestWithTheDecodedAddressAndData)
{
    SimClient client("127.0.0.1", sim.port(), session);

    // Six requests go out: two reads, one save, one undecodable post, the login GET and the
    // version GET. The journal must hold one line for each.
    client.gateway("zd.file.persister.get.file.by.id", {{"file", "#30:14"}, {"_withFingerprint", false}});
    Json record = client.gateway("zd.file.persister.get.file.by.id", {{"file", "#30:14"}})["result"];
    // "@payload" is inserted first and the record's members are merged after it. ordered_json
    // keeps that insertion order, which the journal must preserve.
    Json save = {{"@payload", {{"user", "#5:0"}}}};
    save.update(record);
    client.gateway("zd.file.persister.save", save);
    client.post("address=zd.file.persister.get.file.by.id&data=base64%3A%21%21");
    client.get("/authentication/login/ZGVtbw==/bm9ydm8tZGVtbw==");
    client.get("/api/version");
    // Stopping first means every request has finished before the file is read.
    sim.stop();

    const std::vector<Json> lines = journalLines(path);
    ASSERT_EQ(lines.size(), 6u);
    // The whole line is compared as text, so the key order sequence, method, path, address, data
    // is fixed, and the path carries the session.
    EXPECT_EQ(lines[0].dump(), R"({"sequence":1,"method":"POST","path":"/rest/)" + session
                                   + R"(","address":"zd.file.persister.get.file.by.id","data":{"file":"#30:14","_withFingerprint":false}})");
    // A saved record in full, "@payload" first, non-ASCII text as it came.
    EXPECT_EQ(lines[2]["address"], "zd.file.persister.save");
    EXPECT_EQ(lines[2]["data"], save);
    EXPECT_EQ(lines[2]["data"].begin().key(), "@payload");
    EXPECT_EQ(lines[2]["data"]["media_omschrijving"], "Ærø – Øresund € 😀 Ça va");
    // Data that cannot be decoded is kept as sent.
    EXPECT_TRUE(lines[3]["data"].is_null());
    EXPECT_EQ(lines[3]["rawData"], "base64:!!");
    // The password never reaches the file.
    EXPECT_EQ(lines[4], Json::parse(R"({"sequence":5,"method":"GET","path":"/authentication/login/ZGVtbw==/<redacted>","address":null,"data":null})"));
    EXPECT_EQ(lines[5]["path"], "/api/version");
    // Sequence numbers start at 1 and have no gaps.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["sequence"], i + 1);
}

TEST_F(SimJournalFileTest, ALineIsOnDiskBeforeTheAnswer)
{
    // A hold fault keyed on "100100.pdf" keeps that request's reply pending until releaseHeld.
    sim.setFault("zd.file.persister.get.files.by.name", "100100.pdf", SimFault::hold());

    // The request runs on its own thread because gateway blocks until a reply arrives.
    std::thread held([&] {
        SimClient client("127.0.0.1", sim.port(), session);
        client.gateway("zd.file.persister.get.files.by.name", {{"customer", "#21:0"}, {"name", "100100.pdf"}});
    });
    // Once one request is held, its journal line must already be readable, even though no answer
    // has gone out.
    ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));
    const std::vector<Json> lines = journalLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["data"]["name"], "100100.pdf");
    // Releasing before join is required, or the thread waits forever for its reply.
    sim.releaseHeld();
    held.join();
    sim.stop();
}

TEST(SimProgramTest, LoadsASeedAndWritesItsJournal)
{
    QTemporaryDir dir;
    const QString journal = dir.filePath("journal.jsonl");
    const QString portFile = dir.filePath("port");
    QProcess program;
    // The program gets the seed, the journal path and a port file on its command line.
    program.start(QStringLiteral(ZD_BINARY_DIR "/tools/korvel_sim/korvel_sim"),
                  {"--data", appFixture("seed.json"), "--journal", journal, "--port-file", portFile});
    ASSERT_TRUE(program.waitForStarted(kWaitLimitMs));
    // The port file is written whole, then renamed into place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(portFile) || program.state() == QProcess::NotRunning; }, kWaitLimitMs));
    // If the program exited instead, its stderr is shown.
    ASSERT_TRUE(QFile::exists(portFile)) << program.readAllStandardError().toStdString();
    // trimmed drops the trailing newline before toInt, which would give 0 on text that is not a
    // number.
    const int port = readFile(portFile).trimmed().toInt();

    SimClient client("127.0.0.1", port);
    auto login = client.get("/authentication/login/ZGVtbw==/bm9ydm8tZGVtbw==");
    ASSERT_TRUE(login);
    // The first client has no session; the sessionId from the login reply is used for the gateway
    // calls.
    client.setSession(Json::parse(login->body)["result"]["sessionId"]);
    const Json ids = client.gateway("zd.file.persister.get.files.by.name", {{"customer", "#21:0"}, {"name", "100400.pdf"}});
    EXPECT_EQ(ids["result"]["ids"], Json::parse(R"(["#30:4","#30:5","#30:6"])"));
    // The seed's fault on "100500.pdf" makes this call answer with status error.
    EXPECT_EQ(client.gateway("zd.file.persister.get.files.by.name", {{"customer", "#21:0"}, {"name", "100500.pdf"}})["status"],
              "error");

    // Each line is flushed as its request arrives: readable while the program runs.
    const std::vector<Json> lines = journalLines(journal);
    // Three lines: the login and the two gateway calls, read while the program still runs.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["path"], "/authentication/login/ZGVtbw==/<redacted>");
    EXPECT_EQ(lines[1]["address"], "zd.file.persister.get.files.by.name");
    EXPECT_EQ(lines[1]["data"], Json::parse(R"({"customer":"#21:0","name":"100400.pdf"})"));

    // The test requires that termination ends in a normal exit with code 0.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kWaitLimitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// The seed's file entry lacks a customer. The program must exit with code 1 before serving
// anything.
TEST(SimProgramTest, RefusesAFaultySeed)
{
    QTemporaryDir dir;
    const QString seed = writeFile(dir, "seed.json", R"({"files": [{"rid": "#1"}]})");
    QProcess program;
    program.start(QStringLiteral(ZD_BINARY_DIR "/tools/korvel_sim/korvel_sim"), {"--data", seed});
    ASSERT_TRUE(program.waitForFinished(kWaitLimitMs));
    EXPECT_EQ(program.exitCode(), 1);
    // A substring match, so the assertion holds whatever prefix the message carries.
    EXPECT_NE(program.readAllStandardError().indexOf("files[0].customer: must be a text"), -1);
}

}  // namespace
