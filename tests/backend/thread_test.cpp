// Requests from several threads, connection reuse, abort and the bounded start-up wait.
#include "sim_fixture.h"

#include "../wait_limit.h"
#include "backend/auth/api_version_service.h"
#include "backend/gateway/request_abort_flag.h"
#include "backend/persisters/file_persister.h"

#include <curl/curl.h>

#include <thread>

namespace {

// Adds nothing to SimFixture. Each test starts with the simulator running and the main thread
// registered.
class ThreadTest : public SimFixture {};

// The locator is per thread, so each worker registers its own session. The journal then shows each
// request's path carrying the session of the thread that sent it.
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
        // Clears this thread's registrations before the thread ends.
        ServiceLocator::instance().reset();
    };
    std::thread a(worker, sessionA, QStringLiteral("from-a"));
    std::thread b(worker, sessionB, QStringLiteral("from-b"));
    a.join();
    b.join();

    // Entries are assigned to a thread by the tag found in their decoded data. Entries with
    // neither tag are not counted, and exactly 20 per thread must match.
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

// The journal records the client's port as the simulator sees it. An equal port on the first and
// third request means one TCP connection carried all three.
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
    // The held request gets no answer, so the first call blocks until the abort cuts it.
    sim.setFault("zd.file.persister.get.file.by.id", SimFault::hold());
    auto flag = std::make_shared<RequestAbortFlag>();
    std::optional<RequestOutcome<FilePersisterGetFileByIdResult>> first, second;
    std::thread worker([&] {
        registerThread(QString::fromStdString(sessionId));
        // The flag is registered only in the worker's locator. The main thread trips it through
        // its own shared pointer.
        ServiceLocator::instance().registerSingleton<RequestAbortFlag>(flag);
        first.emplace(filePersister().GetFileById(FilePersisterGetFileByIdParameters()));
        second.emplace(filePersister().GetFileById(FilePersisterGetFileByIdParameters()));
        ServiceLocator::instance().reset();
    });
    // Waits until the request is actually held, so the abort hits a request in flight rather than
    // one not yet sent.
    ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));
    flag->abort();
    worker.join();  // would hang here without the abort: the stand-in never answers
    sim.releaseHeld();

    ASSERT_TRUE(first && first->isError());
    EXPECT_TRUE(first->error().json.isEmpty());
    EXPECT_EQ(first->error().failure.kind(), RequestFailure::Kind::CutByAbort);
    ASSERT_TRUE(second && second->isError());
    // The flag stays aborted after the cut, so the second call gives up before sending.
    EXPECT_EQ(second->error().failure.kind(), RequestFailure::Kind::NotSentByAbort);
    EXPECT_EQ(sim.journal().size(), 1u);  // the second request was never sent

    // After reset() and clearFaults, the same flag registered on the main thread lets a request
    // through again.
    flag->reset();
    sim.clearFaults();
    ServiceLocator::instance().registerSingleton<RequestAbortFlag>(flag);
    FilePersisterGetFileByIdParameters known;
    known.file(QStringLiteral("#30:0"));
    EXPECT_TRUE(filePersister().GetFileById(known).isOk());
}

// A deadline instead of a cut: a request in flight that is answered within the grace completes, and
// so do later ones; the first that outlasts its grace is cut, and later ones stay unsent.
TEST_F(ThreadTest, AbortAfterAGraceCutsOnlyWhatHangs)
{
    const std::string address = "zd.file.persister.get.file.by.id";
    // These faults are keyed by address and record id: only #30:0 and #30:1 are held, and #30:2 is
    // answered at once.
    sim.setFault(address, "#30:0", SimFault::hold());
    sim.setFault(address, "#30:1", SimFault::hold());
    auto flag = std::make_shared<RequestAbortFlag>();
    auto answeredFlag = std::make_shared<RequestAbortFlag>();
    std::vector<RequestOutcome<FilePersisterGetFileByIdResult>> outcomes;
    auto getFile = [](const char *rid) {
        FilePersisterGetFileByIdParameters parameters;
        parameters.file(QString::fromLatin1(rid));
        return filePersister().GetFileById(parameters);
    };
    std::thread worker([&] {
        registerThread(QString::fromStdString(sessionId));
        // Held until the test releases it, long before a grace of a minute ends.
        ServiceLocator::instance().registerSingleton<RequestAbortFlag>(answeredFlag);
        outcomes.push_back(getFile("#30:0"));
        outcomes.push_back(getFile("#30:2"));
        // Never answered: cut once its short grace has passed, whenever that is.
        ServiceLocator::instance().unregister<RequestAbortFlag>();
        ServiceLocator::instance().registerSingleton<RequestAbortFlag>(flag);
        outcomes.push_back(getFile("#30:1"));
        outcomes.push_back(getFile("#30:2"));
        ServiceLocator::instance().reset();
    });
    ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));
    // Grace of a minute on the held #30:0. It is released right after, well within the grace, so
    // answeredFlag never trips (checked below).
    answeredFlag->abortAfter(std::chrono::seconds(60));
    sim.clearFault(address, "#30:0");
    sim.releaseHeld();
    // #30:0 answered before #30:2 went out, so the one held now is #30:1.
    ASSERT_TRUE(sim.waitForRequests(3, kWaitLimit));
    ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));
    // The held #30:1 outlasts a 50 ms grace and is cut. The tripped flag keeps the last #30:2
    // unsent, so the journal ends at three entries.
    flag->abortAfter(std::chrono::milliseconds(50));
    worker.join();
    sim.releaseHeld();

    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_TRUE(outcomes[0].isOk());
    EXPECT_TRUE(outcomes[1].isOk());
    EXPECT_FALSE(answeredFlag->isAborted());
    ASSERT_TRUE(outcomes[2].isError());
    EXPECT_EQ(outcomes[2].error().failure.kind(), RequestFailure::Kind::CutByAbort);
    ASSERT_TRUE(outcomes[3].isError());
    EXPECT_EQ(outcomes[3].error().failure.kind(), RequestFailure::Kind::NotSentByAbort);
    EXPECT_TRUE(flag->isAborted());  // the cut trips the flag
    EXPECT_EQ(sim.journal().size(), 3u);
}

TEST_F(ThreadTest, ApiLevelRequestWaitsOnlyBoundedly)
{
    // The held version request is bounded by the 200 ms passed to getApiVersion. It ends as a curl
    // timeout with an error text, and releaseHeld then frees the simulator's side.
    sim.setFault("api/version", SimFault::hold());
    auto reply = ApiVersionService::getApiVersion(std::chrono::milliseconds(200));
    sim.releaseHeld();
    EXPECT_FALSE(reply.isOk());
    EXPECT_EQ(reply.curlCode, CURLE_OPERATION_TIMEDOUT);
    EXPECT_FALSE(reply.errorText.isEmpty());
}

}  // namespace
