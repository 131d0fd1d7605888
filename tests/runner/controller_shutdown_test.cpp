// Closing the shell while the worker waits for a back-end request that never answers: the close
// asks the worker to stop, aborts the request in flight and joins within its bound.
#include "gate.h"
#include "runner_fixture.h"

#include "worker_thread_backend.h"

#include "../backend/sim_fixture.h"

#include "runner/worker/abort_port.h"

#include "../wait_limit.h"
#include "backend/gateway/request_abort_flag.h"
#include "backend/persisters/file_persister.h"

#include <chrono>

namespace {

using namespace ReplyPortExtension;
using namespace std::chrono_literals;

class ControllerShutdownTest : public SimFixture {};

TEST_F(ControllerShutdownTest, ClosingTheWorkerEndsAHungRequestWithinItsBound)
{
    sim.setFault("zd.file.persister.get.file.by.id", SimFault::hold());
    QTemporaryDir dir;
    auto form = std::make_shared<TestForm>();
    form->setFile(makeFormFile(dir.filePath(QStringLiteral("orders.xlsx"))));

    FakeRunnerContext context;
    const QString rest = restUrl();
    const QString session = QString::fromStdString(sessionId);
    context.workerValue = std::make_shared<Worker>(
        [](QWidget *, FormParametersProvider &, const WorkerParameters &p) {
            return std::make_shared<WorkerParameters>(p);
        },
        [rest, session](std::shared_ptr<WorkerParameters> p) {
            // What a host's worker does: its registrations, its abort port, then a request.
            registerBackendOnThisThread(rest, session);
            const ReplyPort reply = p->sendPort();
            const SimpleRunnerText &texts = p->simpleRunnerText();
            auto flag = ServiceLocator::instance().get<RequestAbortFlag>();
            AbortPort abortPort([reply, &texts, flag](const AbortEvent &) {
                sendError(reply, texts.abortProcessing());
                flag->abort();
            });
            reply.send(RegisterEvent{abortPort.sendPort()});
            const auto outcome = filePersister().GetFileById(FilePersisterGetFileByIdParameters());
            reply.send(outcome.isOk() ? QStringLiteral("answered") : QStringLiteral("request ended without answer"));
            unregisterBackendOnThisThread();
        });
    FakeTimers timers;
    {
        TestController controller(context, WorkerRunnerController::Options{timers.starter(), {}});
        controller.didChangeDependencies();
        controller.ON_Process(form);
        ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));

        // What the shell does when it goes. The stand-in holds the request until the end of the
        // test, so the thread can only have ended because closing cut the request.
        EXPECT_TRUE(context.workerValue->background().close(kWaitLimit));

        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(QStringLiteral("orders.log"))); }, kWaitLimitMs));
        settleEvents();
        const QStringList lines = logEntries();
        EXPECT_TRUE(lines.contains(QStringLiteral("E Abort processing")));
        EXPECT_TRUE(lines.contains(QStringLiteral("I request ended without answer")));
        EXPECT_EQ(lines.last(), QStringLiteral("E! Completed with errors"));
        timers.advanceTo(60000);
    }
    sim.releaseHeld();
    WorkerRunnerModel(ZDBuildVersion{}).clear();
    settleEvents();
}

}  // namespace
