// Requests from several threads, connection reuse, abort and the bounded start-up wait.
#include "sim_fixture.h"

#include "backend/api_version_service.h"
#include "backend/file_persister.h"
#include "backend/request_abort_flag.h"

#include <curl/curl.h>

#include <thread>

namespace {

class ThreadTest : public SimFixture {};

TEST_F(ThreadTest, EachThreadSendsItsOwnSessionId)
{
    const std::string sessionA = *sim.store().createSession(DemoData::userName);
    const std::string sessionB = *sim.store().createSession(DemoData::userName);
    auto worker = [this](const std::string &session, const QString &tag) {
        registerThread(QString::fromStdString(session));
        for (int i = 0; i < 20; ++i) {
            FilePersisterGetFilesByNameParameters parameters;
            parameters.name(tag);
            EXPECT_TRUE(filePersister().GetFilesByName(parameters).isOk());
        }
        ServiceLocator::instance().reset();
    };
    std::thread a(worker, sessionA, QStringLiteral("from-a"));
    std::thread b(worker, sessionB, QStringLiteral("from-b"));
    a.join();
    b.join();

    int fromA = 0, fromB = 0;
    for (const auto &entry : sim.journal()) {
        const std::string data = dataOf(entry);
        if (data.find("from-a") != std::string::npos) {
            EXPECT_EQ(entry.target, "/rest/" + sessionA);
            ++fromA;
        } else if (data.find("from-b") != std::string::npos) {
            EXPECT_EQ(entry.target, "/rest/" + sessionB);
            ++fromB;
        }
    }
    EXPECT_EQ(fromA, 20);
    EXPECT_EQ(fromB, 20);
}

TEST_F(ThreadTest, OneThreadReusesItsConnection)
{
    for (int i = 0; i < 3; ++i)
        filePersister().GetFileById(FilePersisterGetFileByIdParameters());
    auto journal = sim.journal();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].remotePort, journal[2].remotePort);
}

TEST_F(ThreadTest, AbortEndsAHungRequestAndStopsLaterOnes)
{
    sim.setFault("zd.file.persister.get.file.by.id", SimFault::hold());
    auto flag = std::make_shared<RequestAbortFlag>();
    std::optional<RequestOutcome<FilePersisterGetFileByIdResult>> first, second;
    std::thread worker([&] {
        registerThread(QString::fromStdString(sessionId));
        ServiceLocator::instance().registerSingleton<RequestAbortFlag>(flag);
        first.emplace(filePersister().GetFileById(FilePersisterGetFileByIdParameters()));
        second.emplace(filePersister().GetFileById(FilePersisterGetFileByIdParameters()));
        ServiceLocator::instance().reset();
    });
    ASSERT_TRUE(sim.waitForHeld(1, std::chrono::seconds(20)));
    flag->abort();
    worker.join();  // would hang here without the abort: the stand-in never answers
    sim.releaseHeld();

    ASSERT_TRUE(first && first->isError());
    EXPECT_TRUE(first->error().json.isEmpty());
    ASSERT_TRUE(second && second->isError());
    EXPECT_EQ(sim.journal().size(), 1u);  // the second request was never sent

    flag->reset();
    sim.clearFaults();
    ServiceLocator::instance().registerSingleton<RequestAbortFlag>(flag);
    FilePersisterGetFileByIdParameters known;
    known.file(QStringLiteral("#30:0"));
    EXPECT_TRUE(filePersister().GetFileById(known).isOk());
}

TEST_F(ThreadTest, ApiLevelRequestWaitsOnlyBoundedly)
{
    sim.setFault("api/version", SimFault::hold());
    auto reply = ApiVersionService::getApiVersion(std::chrono::milliseconds(200));
    sim.releaseHeld();
    EXPECT_FALSE(reply.isOk());
    EXPECT_EQ(reply.curlCode, CURLE_OPERATION_TIMEDOUT);
    EXPECT_FALSE(reply.errorText.isEmpty());
}

}  // namespace
