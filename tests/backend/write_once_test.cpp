// Writes (save, login, password reset) reach the back end at most once; reads keep the thread's
// connection.
#include "sim_fixture.h"

#include "backend/auth/authentication_service.h"
#include "backend/persisters/file_persister.h"

#include <functional>
#include <set>

namespace {

class WriteOnceTest : public SimFixture {
protected:
    FilePersisterGetFileByIdResult readFile()
    {
        FilePersisterGetFileByIdParameters parameters;
        parameters.file(QStringLiteral("#30:0"));
        auto outcome = filePersister().GetFileById(parameters);
        EXPECT_TRUE(outcome.isOk());
        return outcome.isOk() ? outcome.result() : FilePersisterGetFileByIdResult();
    }

    bool save()
    {
        return filePersister().Save(FilePersisterSaveParameters::fromMap(readFile().json)).isOk();
    }

    // Journal entries whose path or gateway address holds the marker.
    std::vector<JournalEntry> requestsFor(const std::string &marker) const
    {
        std::vector<JournalEntry> found;
        for (const auto &entry : sim.journal())
            if (entry.target.find(marker) != std::string::npos || entry.body.find(marker) != std::string::npos)
                found.push_back(entry);
        return found;
    }
};

TEST_F(WriteOnceTest, WritesTakeAConnectionOfTheirOwnAndReadsKeepTheirs)
{
    readFile();
    readFile();
    ASSERT_TRUE(save());
    readFile();
    ASSERT_TRUE(AuthenticationService::doLogin(QStringLiteral("demo"), QStringLiteral("norvo-demo")).isOk());
    ASSERT_TRUE(AuthenticationService::doResetPassword(QStringLiteral("demo"), QStringLiteral("demo@norvo.example"),
                                                       QStringLiteral("en"))
                    .isOk());
    readFile();

    const auto journal = sim.journal();
    ASSERT_EQ(journal.size(), 8u);  // read, read, read (of the save), save, read, login, reset, read
    const int readPort = journal[0].remotePort;
    for (size_t i : {1u, 2u, 4u, 7u})
        EXPECT_EQ(journal[i].remotePort, readPort) << "request " << i;
    std::set<int> writePorts;
    for (size_t i : {3u, 5u, 6u}) {
        EXPECT_NE(journal[i].remotePort, readPort) << "request " << i;
        writePorts.insert(journal[i].remotePort);
    }
    EXPECT_EQ(writePorts.size(), 3u);  // none of them reused another's connection
}

// The server reads the write and closes the connection without a byte of answer. Over a kept
// connection libcurl would send the request again on a new one; a write must not be repeated,
// so it is received once and the caller sees a failure.
TEST_F(WriteOnceTest, AWriteWhoseConnectionClosesUnansweredIsReceivedOnceAndFails)
{
    const struct {
        const char *fault;    // the stand-in's address of the request
        std::string marker;   // how its journal entries are found
        std::function<bool()> send;
    } writes[] = {
        {"zd.file.persister.save", "zd.file.persister.save", [this] { return save(); }},
        {"authentication/login", "/authentication/login/",
         [] { return AuthenticationService::doLogin(QStringLiteral("demo"), QStringLiteral("norvo-demo")).isOk(); }},
        {"authentication/reset", "/authentication/reset/",
         [] {
             return AuthenticationService::doResetPassword(QStringLiteral("demo"), QStringLiteral("demo@norvo.example"),
                                                           QStringLiteral("en"))
                 .isOk();
         }},
    };
    for (const auto &write : writes) {
        sim.clearFaults();
        sim.clearJournal();
        readFile();  // the thread now holds a kept connection
        sim.setFault(write.fault, SimFault::closeUnanswered());
        EXPECT_FALSE(write.send()) << write.fault;
        EXPECT_EQ(requestsFor(write.marker).size(), 1u) << write.fault;
    }
    // The reads go on afterwards.
    sim.clearFaults();
    readFile();
}

}  // namespace
