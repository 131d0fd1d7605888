// Runs through the real window with the sample host's worker on the real background worker: what
// the window shows during and after a run, an abort, a failure's toast, the language of the
// buttons, and closing the window while the worker waits for a request that never answers. The
// run controller's sequences themselves are proven in tests/runner.
#include "../runner/gate.h"
#include "shell_fixture.h"

#include "../backend/sim_fixture.h"
#include "../runner/worker_thread_backend.h"

#include "runner/widgets/notices/exception_toast.h"
#include "runner/widgets/notices/zd_toast_overlay.h"

#include "runner/failure/programming_error.h"

#include "../wait_limit.h"
#include "backend/gateway/request_abort_flag.h"
#include "backend/persisters/file_persister.h"
#include "controls/log/zd_log_viewer.h"
#include "controls/text/zd_locale_model.h"
#include "controls/theme/theme_scope.h"

#include <QFile>

#include <chrono>

namespace {

using namespace ReplyPortExtension;
using namespace std::chrono_literals;

class ShellRunTest : public ShellFixture {
protected:
    // Start exists only while the shell is not busy, so this asserts that the button is present
    // and pressable before clicking.
    void clickStart()
    {
        ZDFilledButton *start = runnerView()->startButton();
        ASSERT_TRUE(start);
        ASSERT_TRUE(start->isPressable());
        start->click();
    }
    // The run is over and its last line has come through the port.
    bool runEnded(int runs, const QString &lastLine = QString())
    {
        // True when the given number of runs has started, the shell is idle, Start is back, and,
        // if lastLine is not empty, the run log's last entry equals it.
        const QList<ZDLogInfo> log = WorkerRunnerModel::store().fetchAll();
        return host.runsStarted == runs && !busy() && runnerView()->startButton()
               && (lastLine.isEmpty() || (!log.isEmpty() && log.last().message() == lastLine));
    }
    QStringList crumbs() const { return crumbTexts(runnerView()->crumbBar()); }
};

TEST_F(ShellRunTest, AWarningOnlyRunShowsItsProgressThenTheReadySnackBarAndItsCrumbs)
{
    // The script waits on the gate after its messages, so the window can be checked in the middle
    // of the run.
    Gate middle;
    host.setScript([&](const WorkerParameters &p) {
        sendBreadCrumb(p.sendPort(), QStringLiteral("Collect"));
        sendProgress(p.sendPort(), 2, 3);
        p.sendPort().send(ProgressEvent{5, 10, true});
        sendWarning(p.sendPort(), QStringLiteral("Row 4: no limit"));
        middle.wait();
    });
    start();
    // A snack bar shown for 60 s before the run, to prove that starting a run removes it.
    snackBars()->showSnackBar({QStringLiteral("an earlier message"), std::nullopt, 60s});
    openRunner();
    EXPECT_FALSE(progress()->isVisible());
    clickStart();
    // The stage and the items come in two messages, which the port may hand over in two turns.
    ASSERT_TRUE(waitFor([&] {
        return progress()->figures().stageCounter == "2 / 3" && progress()->figures().itemCounter == "5 / 10";
    }));
    EXPECT_TRUE(busy());
    EXPECT_TRUE(progress()->isVisible());
    EXPECT_EQ(progress()->figures().itemCounter, "5 / 10");
    EXPECT_FALSE(runnerView()->startButton()) << "Start is gone while busy";
    EXPECT_FALSE(snackBars()->current()) << "a run clears the snack bars";
    // The log viewer holds at most 100 items during a run and has no limit (infinity) once the run
    // ends.
    EXPECT_EQ(runnerView()->logViewer()->maxItems(), 100);

    middle.open();
    // Only a warning was reported, so the run ends with "Completed with warnings".
    ASSERT_TRUE(waitFor([&] { return runEnded(1, "Completed with warnings"); }));
    EXPECT_FALSE(progress()->isVisible());
    EXPECT_EQ(snackBarText(), "Ready...");
    EXPECT_EQ(snackBars()->current()->duration, 15s);
    EXPECT_TRUE(runnerView()->crumbBar()->isVisible());
    EXPECT_EQ(crumbs(), (QStringList{"Start", "Collect", "Ready"}));
    EXPECT_TRUE(std::isinf(runnerView()->logViewer()->maxItems()));
    EXPECT_TRUE(runnerView()->startButton()->isPressable());
    EXPECT_FALSE(runnerView()->abortButton());
    // The log file is written beside the form's file: data/orders.xlsx gives data/orders.log.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(dir.filePath("data/orders.log")); }));

    // After the snack bar's 15 s have passed on the fake clock it is gone.
    timers.advanceTo(timers.now() + 15000);
    EXPECT_FALSE(snackBars()->current());
}

TEST_F(ShellRunTest, AbortAfterRegisterDisablesTheButtonUntilTheWorkerHasStoppedAndThenRemovesIt)
{
    // registered tells the test that the abort port is known to the window; stop keeps the worker
    // running so the aborting state can be observed.
    Gate registered;
    Gate stop;
    std::atomic<bool> asked = false;
    host.setScript([&](const WorkerParameters &p) {
        const ReplyPort reply = p.sendPort();
        const SimpleRunnerText &texts = p.simpleRunnerText();
        // The test expects this callback to have run by the time the click returns; the error it
        // sends turns the result into "Completed with errors".
        AbortPort port([&, reply](const AbortEvent &) {
            sendError(reply, texts.abortProcessing());
            asked = true;
        });
        reply.send(RegisterEvent{port.sendPort()});
        registered.open();
        stop.wait();
    });
    start();
    openRunner();
    clickStart();
    ASSERT_TRUE(registered.wait());
    ASSERT_TRUE(waitFor([&] { return runnerView()->abortButton() != nullptr; }));
    ZDFilledButton *abort = runnerView()->abortButton();
    EXPECT_TRUE(abort->isPressable());
    abort->click();
    EXPECT_TRUE(asked);
    settle();
    ASSERT_TRUE(runnerView()->abortButton());
    // While aborting, the button stays in place but disabled until the worker stops.
    EXPECT_FALSE(runnerView()->abortButton()->isPressable()) << "disabled while aborting";
    abort->click();  // a press on the disabled button does nothing

    stop.open();
    ASSERT_TRUE(waitFor([&] { return runEnded(1, "Completed with errors"); }));
    EXPECT_FALSE(runnerView()->abortButton());
    const QList<ZDLogInfo> log = WorkerRunnerModel::store().fetchAll();
    // Exactly one "Abort processing" entry shows that the second press was ignored.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const ZDLogInfo &e) { return e.message() == "Abort processing"; }), 1);
}

TEST_F(ShellRunTest, AFailedRunShowsTheRedToastForSixSecondsAndTheExceptionCrumb)
{
    host.setScript([](const WorkerParameters &) { throw ProgrammingError(QStringLiteral("row <7> vanished")); });
    start();
    openRunner();
    // The clock's time before the run; the toast's appearance, full view and removal are measured
    // from it.
    const long long placed = timers.now();
    clickStart();
    ASSERT_TRUE(waitFor([&] { return runEnded(1) && app()->toasts()->current(); }));
    ExceptionToast *toast = app()->toasts()->current();
    EXPECT_EQ(toast->message(), "row <7> vanished");
    EXPECT_FALSE(toast->isVisible()) << "placed, not yet in view";
    // The box starts 125 px below the window's top and is centred horizontally within 1 px.
    EXPECT_EQ(toast->boxRect().top(), 125);
    EXPECT_LE(std::abs(toast->boxRect().left() - (window->width() - toast->boxRect().right() - 1)), 1) << "centred";
    EXPECT_TRUE(toast->testAttribute(Qt::WA_TransparentForMouseEvents));

    // 30 ms after placing the toast it is in view; its progress then reaches 1.0.
    timers.advanceTo(placed + 30);
    EXPECT_TRUE(toast->isVisible());
    ASSERT_TRUE(waitFor([&] { return toast->progress() == 1.0; }));
    // The exception crumb carries the colour 0xffdc3545, drawn as red DC, green 35, blue 45.
    EXPECT_EQ(crumbs(), (QStringList{"Start", "Exception#ffdc3545", "Error"}));
    EXPECT_EQ(runnerView()->crumbBar()->textColorOf(runnerView()->crumbBar()->items()[1]), QColor(0xDC, 0x35, 0x45));

    // At 5750 ms the toast is still present while leaving; at 6000 ms, six seconds in, it is
    // removed.
    timers.advanceTo(placed + 5750);
    EXPECT_TRUE(app()->toasts()->current()) << "leaving";
    timers.advanceTo(placed + 6000);
    EXPECT_FALSE(app()->toasts()->current());
}

TEST_F(ShellRunTest, TheButtonsFollowTheLanguageAndTheCrumbTextStaysReadable)
{
    start();
    openRunner();
    EXPECT_EQ(runnerView()->startButton()->caption(), "Start processing");
    // Switching to Dutch changes the Start caption without a restart.
    provided<ZDLocaleModel>()->setLocale(ZDLocaleModel::dutch);
    settle();
    EXPECT_EQ(runnerView()->startButton()->caption(), "Start verwerking");
    // The theme's text colour for the secondary colour is white; the bar is pale: black instead.
    BreadCrumbBar *bar = runnerView()->crumbBar();
    EXPECT_EQ(ThemeScope::of(bar)->colorScheme.onSecondary, QColor(Qt::white));
    // The bar draws its plain text in black although the theme's text colour on the secondary
    // colour is white.
    EXPECT_EQ(bar->plainColor(), QColor(Qt::black));
}

// The stand-in back end holds the worker's request; the window is closed and then destroyed, as the
// program's main does when its event loop ends.
class ShellCloseTest : public SimFixture {
protected:
    // The sim back end is set up before the shell and torn down after it, so the held request is
    // released only once the window is gone.
    void SetUp() override
    {
        SimFixture::SetUp();
        shell.setUp();
    }
    void TearDown() override
    {
        shell.tearDown();
        sim.releaseHeld();
        SimFixture::TearDown();
    }
    ShellHarness shell;
};

TEST_F(ShellCloseTest, ClosingTheWindowWhileARequestHangsEndsWithinAFewSeconds)
{
    // The sim back end holds the file persister's request without answering, so the worker blocks
    // in GetFileById.
    sim.setFault("zd.file.persister.get.file.by.id", SimFault::hold());
    const QString rest = restUrl();
    const QString session = QString::fromStdString(sessionId);
    std::atomic<bool> answered = false;
    shell.host.setScript([&, rest, session](const WorkerParameters &p) {
        // The back end is registered on the worker's own thread with the URL and session copied
        // into the script.
        registerBackendOnThisThread(rest, session);
        const ReplyPort reply = p.sendPort();
        const auto flag = ServiceLocator::instance().get<RequestAbortFlag>();
        // Abort sets the request abort flag, which is what cuts the hanging request.
        AbortPort abortPort([flag](const AbortEvent &) { flag->abort(); });
        reply.send(RegisterEvent{abortPort.sendPort()});
        answered = filePersister().GetFileById(FilePersisterGetFileByIdParameters()).isOk();
        unregisterBackendOnThisThread();
    });
    shell.start();
    shell.openRunner();
    shell.runnerView()->startButton()->click();
    // Waits until the sim holds one request, i.e. the worker is blocked.
    ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));
    // Taken before the window goes; the shared pointer keeps the worker reachable after the window
    // is destroyed.
    const std::shared_ptr<Worker> worker = shell.provided<Worker>();

    shell.window->close();
    shell.window.reset();
    ASSERT_TRUE(worker->background().isClosed()) << "the window's going closed the background worker";
    // The stand-in holds the request until the test ends: the thread ended because closing cut it.
    EXPECT_TRUE(worker->background().close(kWaitLimit)) << "its thread has ended and was joined";
    // The request was cut rather than answered, so the script never saw a result.
    EXPECT_FALSE(answered);
}

}  // namespace
