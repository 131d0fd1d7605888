#include "gate.h"
#include "runner_fixture.h"

#include "runner/events/form_clear_event.h"
#include "runner/events/form_error_event.h"
#include "runner/failure/programming_error.h"
#include "runner/worker/abort_port.h"

#include <QDateTime>
#include <QDir>

#include <thread>

namespace {

using namespace ReplyPortExtension;
using namespace std::chrono_literals;

QString readAll(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QStringLiteral("<missing>");
}

// The text of the run log as the .log file holds it.
QString storeText()
{
    QString text;
    for (const ZDLogInfo &e : WorkerRunnerModel::store().fetchAll())
        text += e.toString() + QLatin1Char('\n');
    return text;
}

using WorkerRunnerControllerTest = RunnerFixture;

TEST_F(WorkerRunnerControllerTest, AWarningOnlyRunEndsWithTheWarningSummaryAndItsFiles)
{
    addScript([this](const WorkerParameters &p) {
        const ReplyPort &reply = p.sendPort();
        AbortPort abortPort([](const AbortEvent &) {});
        reply.send(RegisterEvent{abortPort.sendPort()});
        reply.send(QStringLiteral("File:           orders"));
        sendInfo(reply, QStringLiteral("COLLECT"));
        sendBreadCrumb(reply, QStringLiteral("Collect"));
        sendProgress(reply, 1, 3);
        sendWarning(reply, QStringLiteral("row 2: no limit"));
        reply.send(ZDLogInfo(ErrorSeverity::ok, QStringLiteral("row 3: saved")));
        now += 83456;
    });
    QFile::remove(logFile());
    controller->ON_Process(form);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile()); }));
    settle();

    EXPECT_EQ(entries(), (startLines() + QStringList{
                                            "I File:           orders",
                                            "I! COLLECT",
                                            "W row 2: no limit",
                                            "O row 3: saved",
                                            "I .",
                                            "I Ready (0:01:23.456000)",
                                            "I .",
                                            "W! Completed with warnings",
                                        }));
    EXPECT_EQ(crumbs(), QStringList({"Start", "Collect", "Ready"}));
    EXPECT_EQ(busyEvents, 1);
    EXPECT_EQ(readyEvents, 1);
    ASSERT_EQ(progressEvents.size(), 1u);
    EXPECT_EQ(progressEvents[0], (ProgressEvent{1, 3, false}));
    EXPECT_FALSE(controller->model()->abortPort());
    EXPECT_FALSE(controller->model()->aborting());
    EXPECT_EQ(form->validations, 1);
    EXPECT_EQ(readAll(logFile()), storeText());
    EXPECT_EQ(readAll(path(QStringLiteral("u1/data/orders.gui"))),
              QStringLiteral("{\n  \"file\": \"%1\",\n  \"sheet\": \"Blad1\",\n  \"dry-run\": true\n}")
                  .arg(path(QStringLiteral("<username>/data/orders.xlsx"))));
    EXPECT_TRUE(context.toasts.isEmpty());
}

TEST_F(WorkerRunnerControllerTest, ARunWithoutErrorsOrWarningsEndsWithTheReadyLine)
{
    addScript([this](const WorkerParameters &p) {
        p.sendPort().send(QStringLiteral("# a bold line\nsecond line\n"));
        now += 3723004;
    });
    controller->ON_Process(form);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile()); }));
    settle();
    EXPECT_EQ(entries(), (startLines() + QStringList{"I! # a bold line", "I second line", "I ", "I .",
                                                    "I Ready (1:02:03.004000)"}));
    EXPECT_EQ(crumbs(), QStringList({"Start", "Ready"}));
}

// The run's language is the one active at Start; a plain text is judged in the language active when
// it arrives.
TEST_F(WorkerRunnerControllerTest, DutchAtStartEndsInDutch)
{
    auto gate = std::make_shared<Gate>();
    addScript([gate](const WorkerParameters &p) {
        gate->wait();
        p.sendPort().send(QStringLiteral("Error in row 4\nsecond line"));
        p.sendPort().send(QStringLiteral("Fout in rij 5"));
    });
    context.useLanguage("nl_NL");
    controller->ON_Process(form);
    context.useLanguage("en_US");  // switched while the run goes on
    gate->open();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile()); }));
    settle();
    const QStringList lines = entries();
    EXPECT_EQ(lines.mid(4), QStringList({"E! Error in row 4", "E! second line", "I Fout in rij 5", "I .",
                                         "I Klaar (--)", "I .", "E! Voltooid met fouten"}));
    EXPECT_EQ(crumbs(), QStringList({"Start", "Klaar"}));
}

TEST_F(WorkerRunnerControllerTest, AbortAfterRegisterStopsTheWorkerAndEndsWithErrors)
{
    addScript([](const WorkerParameters &p) {
        const ReplyPort &reply = p.sendPort();
        Gate stopped;
        AbortPort abortPort([&](const AbortEvent &) {
            sendError(reply, p.simpleRunnerText().abortProcessing());
            stopped.open();
        });
        reply.send(RegisterEvent{abortPort.sendPort()});
        reply.send(QStringLiteral("working"));
        stopped.wait();
    });
    controller->ON_Process(form);
    ASSERT_TRUE(waitFor([&] { return controller->model()->abortPort().has_value(); }));
    controller->ON_Abort();
    EXPECT_TRUE(controller->model()->aborting());
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile()); }));
    settle();
    EXPECT_EQ(entries(), (startLines() + QStringList{
                                            "I working",
                                            "E Abort processing",
                                            "I .",
                                            "I Ready (--)",
                                            "E Processing is aborted, output may be incomplete (or removed)!",
                                            "I .",
                                            "E! Completed with errors",
                                        }));
    EXPECT_FALSE(controller->model()->aborting());
    EXPECT_FALSE(controller->model()->abortPort());
}

// Before the worker registers, Abort only marks the run: the worker runs to its end.
TEST_F(WorkerRunnerControllerTest, AbortBeforeRegisterOnlyAddsTheAbortLine)
{
    auto gate = std::make_shared<Gate>();
    addScript([gate](const WorkerParameters &p) {
        gate->wait();
        p.sendPort().send(QStringLiteral("done anyway"));
    });
    controller->ON_Process(form);
    settle();  // the run has begun: its ClearEvent has taken effect
    controller->ON_Abort();
    gate->open();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile()); }));
    settle();
    // The abort line is sent by the end itself and does not count for the summary.
    EXPECT_EQ(entries().mid(4), QStringList({"I done anyway", "I .", "I Ready (--)",
                                             "E Processing is aborted, output may be incomplete (or removed)!"}));
}

TEST_F(WorkerRunnerControllerTest, AFailedRunReportsItsFailureByKind)
{
    const struct {
        const char *name;
        std::function<void()> fail;
        QString boldLine;  // empty: no exception event
        bool stackLines;
        QStringList textLines;
    } cases[] = {
        {"error with stack", [] { throw ProgrammingError(QStringLiteral("index 7 out of range")); },
         QStringLiteral("E! index 7 out of range"), true, {}},
        {"logic error", [] { throw std::out_of_range("vector::at"); }, QStringLiteral("E! vector::at"), false, {}},
        {"exception", [] { throw std::runtime_error("cannot read\nthe sheet"); }, QString(), false,
         {"E cannot read", "E the sheet"}},
        {"other", [] { throw 42; }, QString(), false, {"E 42"}},
    };
    int run = 0;
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("u1/data"))));
    for (const auto &c : cases) {
        ++run;
        QFile old(logFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));  // a previous run's log
        old.close();
        context.toasts.clear();
        addScript([&c](const WorkerParameters &p) {
            p.sendPort().send(QStringLiteral("before the failure"));
            c.fail();
        });
        controller->ON_Process(form);
        ASSERT_TRUE(waitFor([&] {
            const QStringList lines = entries();
            return runEnded(run) && !lines.isEmpty() && lines.last().startsWith(QStringLiteral("E Processing is aborted"));
        })) << c.name;
        settle();

        QStringList lines = entries();
        ASSERT_EQ(lines.mid(0, 5), startLines() + QStringList{"I before the failure"}) << c.name;
        lines = lines.mid(5);
        if (!c.boldLine.isEmpty()) {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.takeFirst(), c.boldLine) << c.name;
            int stack = 0;
            while (!lines.isEmpty() && lines.first().startsWith(QStringLiteral("E #"))) {
                lines.removeFirst();
                ++stack;
            }
            EXPECT_EQ(stack > 0, c.stackLines) << c.name;
            EXPECT_EQ(context.toasts, QStringList{c.boldLine.mid(3)}) << c.name;
            EXPECT_EQ(crumbs(), QStringList({"Start", "Exception#ffdc3545", "Error"})) << c.name;
        } else {
            for (const QString &line : c.textLines) {
                ASSERT_FALSE(lines.isEmpty()) << c.name;
                EXPECT_EQ(lines.takeFirst(), line) << c.name;
            }
            EXPECT_TRUE(context.toasts.isEmpty()) << c.name;
            EXPECT_EQ(crumbs(), QStringList({"Start", "Error"})) << c.name;
        }
        EXPECT_EQ(lines, QStringList({"I .", "E Error", "E Processing is aborted, output may be incomplete (or removed)!"}))
            << c.name;
        EXPECT_FALSE(QFile::exists(logFile())) << c.name;  // the old one deleted at Start, no new one
        EXPECT_TRUE(controller->model()->aborting()) << c.name;  // until the next clear
        EXPECT_EQ(readyEvents, run) << c.name;
        timers.advanceTo(timers.now() + WorkerRunnerController::portCloseDelay.count());
    }
}

// However fast the worker sends, the run's ClearEvent comes before its header, and the lines of an
// exception event come before the "Error" behind it.
TEST_F(WorkerRunnerControllerTest, ABurstOfMessagesKeepsTheOrder)
{
    constexpr int burst = 3000;
    addScript([](const WorkerParameters &p) {
        for (int i = 0; i < burst; ++i)
            p.sendPort().send(QStringLiteral("line %1").arg(i));
        throw ProgrammingError(QStringLiteral("boom"));
    });
    controller->ON_Process(form);
    ASSERT_TRUE(waitFor([&] { return runEnded(1) && crumbs().endsWith(QStringLiteral("Error")); }));
    ASSERT_TRUE(waitFor([&] { return entries().last().startsWith(QStringLiteral("E Processing is aborted")); }));
    settle();
    QStringList lines = entries();
    ASSERT_EQ(lines.mid(0, 4), startLines());
    for (int i = 0; i < burst; ++i)
        ASSERT_EQ(lines[4 + i], QStringLiteral("I line %1").arg(i));
    lines = lines.mid(4 + burst);
    EXPECT_EQ(lines.first(), QStringLiteral("E! boom"));
    const int error = int(lines.indexOf(QStringLiteral("E Error")));
    ASSERT_GT(error, 1);
    for (int i = 1; i < error - 1; ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("E #"))) << lines[i].toStdString();
    EXPECT_EQ(lines[error - 1], QStringLiteral("I ."));
}

TEST_F(WorkerRunnerControllerTest, ALateMessageReachesTheLogUntilThePortCloses)
{
    addScript([](const WorkerParameters &) {});
    controller->ON_Process(form);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile()); }));
    settle();
    const int before = int(entries().size());

    EXPECT_TRUE(lastReply.send(QStringLiteral("late, still open")));
    ASSERT_TRUE(waitFor([&] { return entries().size() == before + 1; }));

    EXPECT_EQ(timers.pending(), 1);
    timers.advanceTo(timers.now() + 4999);
    EXPECT_FALSE(lastReply.isClosed());
    timers.advanceTo(timers.now() + 1);
    EXPECT_TRUE(lastReply.isClosed());
    EXPECT_FALSE(lastReply.send(QStringLiteral("too late")));
    settle();
    EXPECT_EQ(entries().size(), before + 1);
}

TEST_F(WorkerRunnerControllerTest, AFormThatDoesNotValidateStartsNothing)
{
    form->valid = false;
    controller->ON_Process(form);
    settle();
    EXPECT_EQ(entries(), QStringList({"I Read 2 patch data items from spreadsheet."}));
    EXPECT_EQ(busyEvents, 0);
    EXPECT_EQ(runsStarted, 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("u1/data/orders.gui"))));
    EXPECT_EQ(timers.pending(), 0);
}

// A failure before the run's port is open is a line of the log; no run starts.
TEST_F(WorkerRunnerControllerTest, AGuiFileThatCannotBeWrittenIsAnErrorLine)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("u1/data/orders.gui"))));
    controller->ON_Process(form);
    settle();
    const QStringList lines = entries();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("E The form state could not be written to ")))
        << lines[1].toStdString();
    EXPECT_EQ(busyEvents, 0);
    EXPECT_EQ(readyEvents, 0);
    EXPECT_EQ(runsStarted, 0);
}

// A form that brings itself up to date answers later: nothing is validated before its answer, a
// Start meanwhile is ignored, an answer of false starts nothing and lets the next Start through,
// and an answer that finds the controller gone does nothing.
TEST_F(WorkerRunnerControllerTest, StartWaitsForTheFormsAnswer)
{
    addScript([](const WorkerParameters &) {});
    form->holdStart = true;
    controller->ON_Process(form);
    controller->ON_Process(form);
    ASSERT_EQ(form->heldStarts.size(), 1u);
    form->heldStarts[0](false);
    settle();
    EXPECT_EQ(form->validations, 0);
    EXPECT_EQ(busyEvents, 0);

    controller->ON_Process(form);
    ASSERT_EQ(form->heldStarts.size(), 2u);
    EXPECT_EQ(form->validations, 0);
    form->heldStarts[1](true);
    EXPECT_EQ(form->validations, 1);
    ASSERT_TRUE(waitFor([&] { return runEnded(1); }));

    // Taken up once the run's end has come through its port.
    controller->ON_Process(form);
    ASSERT_TRUE(waitFor([&] { return form->heldStarts.size() == 3u; }));
    controller.reset();
    form->heldStarts[2](true);
    EXPECT_EQ(form->validations, 1);
}

// A form that goes away while it is being brought up to date never answers: its preparation counts
// as ended, so a Start with a new form runs, and the old form's answer, should it still come, ends
// nothing newer.
TEST_F(WorkerRunnerControllerTest, AFormGoneWhileItPreparesDoesNotBlockTheNextStart)
{
    addScript([](const WorkerParameters &p) { p.sendPort().send(QStringLiteral("new form")); });
    auto gone = std::make_shared<TestForm>();
    gone->setFile(makeFormFile(path(QStringLiteral("u1/data/gone.xlsx"))));
    gone->holdStart = true;
    controller->ON_Process(gone);
    ASSERT_EQ(gone->heldStarts.size(), 1u);
    const std::function<void(bool)> staleAnswer = gone->heldStarts[0];
    gone.reset();

    form->holdStart = true;
    controller->ON_Process(form);
    ASSERT_EQ(form->heldStarts.size(), 1u);
    staleAnswer(true);
    controller->ON_Process(form);  // still preparing: ignored
    EXPECT_EQ(form->heldStarts.size(), 1u);
    form->heldStarts[0](true);
    ASSERT_TRUE(waitFor([&] { return runEnded(1) && crumbs().endsWith(QStringLiteral("Ready")); }));
    settle();
    EXPECT_EQ(entries().mid(4), QStringList({"I new form", "I .", "I Ready (--)"}));
    EXPECT_EQ(form->validations, 1);
}

TEST_F(WorkerRunnerControllerTest, AMissingWorkerFailsTheStart)
{
    context.workerValue.reset();
    controller->ON_Process(form);
    ASSERT_TRUE(waitFor([&] { return crumbs().endsWith(QStringLiteral("Error")) && entries().size() == 5; }));
    settle();
    EXPECT_EQ(entries(), QStringList({"I Read 2 patch data items from spreadsheet.", "E Provider not found: Worker",
                                      "I .", "E Error",
                                      "E Processing is aborted, output may be incomplete (or removed)!"}));
    EXPECT_EQ(busyEvents, 0);
    EXPECT_EQ(readyEvents, 1);
}

// The .log of a run holds that run's lines, also when the next run starts the moment the first is
// ready and clears the log before the first one's end lines have arrived.
TEST_F(WorkerRunnerControllerTest, AQuickRestartNeverWritesIntoThePreviousLog)
{
    auto second = std::make_shared<TestForm>();
    second->setFile(makeFormFile(path(QStringLiteral("u1/data/second.xlsx"))));
    addScript([](const WorkerParameters &p) { p.sendPort().send(QStringLiteral("first run")); });
    addScript([](const WorkerParameters &p) { p.sendPort().send(QStringLiteral("second run")); });
    bool restarted = false;
    EventBusSubscription restart = context.bus->on<ReadyEvent>([&](const ReadyEvent &) {
        if (!restarted) {
            restarted = true;
            controller->ON_Process(second);
        }
    });
    controller->ON_Process(form);
    const QString secondLog = path(QStringLiteral("u1/data/second.log"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile()) && QFile::exists(secondLog); }));
    settle();
    restart.cancel();
    const QString first = readAll(logFile());
    EXPECT_TRUE(first.contains(QStringLiteral("  first run\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("  Ready (--)\n")));
    EXPECT_FALSE(first.contains(QStringLiteral("second run")));
    EXPECT_EQ(first.count(QStringLiteral("  Start\n")), 1);
}

// Start is on again (ReadyEvent) before the end's lines have been handed over, and the port yields
// between them: a Start pressed in between takes effect only once the previous run's end is in its
// log and its file has gone to the writer. Then it deletes that file and writes its own.
TEST_F(WorkerRunnerControllerTest, AStartBetweenTheTurnsOfAnEndWaitsForTheEnd)
{
    deliveryBudget = 0ms;  // one item per turn of the event loop
    makeController();
    addScript([this](const WorkerParameters &p) {
        sendWarning(p.sendPort(), QStringLiteral("row 2: no limit"));
        now += 1000;
    });
    addScript([](const WorkerParameters &p) { p.sendPort().send(QStringLiteral("second run")); });
    controller->ON_Process(form);
    ASSERT_TRUE(turnUntil([&] { return readyEvents == 1; }));
    ASSERT_EQ(entries().size(), 5);  // the end's lines are still on their way

    form->holdStart = true;
    controller->ON_Process(form);
    ASSERT_TRUE(turnUntil([&] { return !form->heldStarts.empty(); }));
    EXPECT_EQ(entries(), (startLines() + QStringList{"W row 2: no limit", "I .", "I Ready (0:00:01.000000)", "I .",
                                                    "W! Completed with warnings"}));
    RunLogWriter::waitForWrites();
    EXPECT_EQ(readAll(logFile()), storeText());

    form->heldStarts[0](true);
    ASSERT_TRUE(waitFor([&] { return runEnded(2) && crumbs().endsWith(QStringLiteral("Ready")); }));
    settle();
    EXPECT_EQ(entries(), (startLines() + QStringList{"I second run", "I .", "I Ready (--)"}));
    EXPECT_EQ(readAll(logFile()), storeText());
}

// Of two Starts pressed while the previous run's end is still on its way, the latest goes ahead, and
// only once: the earlier one is dropped.
TEST_F(WorkerRunnerControllerTest, OfStartsWaitingForTheEndTheLatestGoesAhead)
{
    deliveryBudget = 0ms;
    makeController();
    auto second = std::make_shared<TestForm>();
    second->setFile(makeFormFile(path(QStringLiteral("u1/data/second.xlsx"))));
    const QString secondLog = path(QStringLiteral("u1/data/second.log"));
    addScript([this](const WorkerParameters &p) {
        sendWarning(p.sendPort(), QStringLiteral("row 2: no limit"));
        now += 1000;
    });
    addScript([](const WorkerParameters &p) { p.sendPort().send(QStringLiteral("second run")); });
    controller->ON_Process(form);
    ASSERT_TRUE(turnUntil([&] { return readyEvents == 1; }));
    ASSERT_EQ(entries().size(), 5);  // the end's lines are still on their way

    controller->ON_Process(form);
    controller->ON_Process(second);
    EXPECT_EQ(form->validations, 1);  // neither has gone ahead yet
    EXPECT_EQ(second->validations, 0);
    ASSERT_TRUE(waitFor([&] { return runEnded(2) && QFile::exists(secondLog); }));
    settle();
    EXPECT_EQ(form->validations, 1);
    EXPECT_EQ(second->validations, 1);
    EXPECT_EQ(busyEvents, 2);
    EXPECT_EQ(runsStarted, 2);
    EXPECT_EQ(entries(), (startLines() + QStringList{"I second run", "I .", "I Ready (--)"}));
    EXPECT_EQ(readAll(secondLog), storeText());
    const QString first = readAll(logFile());
    EXPECT_TRUE(first.endsWith(QStringLiteral("  Completed with warnings\n"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("second run")));
}

// A Start that waits for the previous run's end is not stranded when the port closes before the end
// was handed over (the close drops it).
TEST_F(WorkerRunnerControllerTest, AWaitingStartGoesAheadWhenThePortClosesFirst)
{
    deliveryBudget = 0ms;
    makeController();
    addScript([](const WorkerParameters &) {});
    addScript([](const WorkerParameters &p) { p.sendPort().send(QStringLiteral("second run")); });
    controller->ON_Process(form);
    ASSERT_TRUE(turnUntil([&] { return readyEvents == 1; }));
    controller->ON_Process(form);
    EXPECT_EQ(form->validations, 1);
    timers.advanceTo(timers.now() + WorkerRunnerController::portCloseDelay.count());
    EXPECT_EQ(form->validations, 2);
    ASSERT_TRUE(waitFor([&] { return runEnded(2) && crumbs().endsWith(QStringLiteral("Ready")); }));
    settle();
    EXPECT_EQ(entries(), (startLines() + QStringList{"I second run", "I .", "I Ready (--)"}));
}

// A .log that cannot be written is one error line after the end; no second failure, no second Ready.
TEST_F(WorkerRunnerControllerTest, ALogThatCannotBeWrittenIsAnErrorLine)
{
    auto gate = std::make_shared<Gate>();
    addScript([gate](const WorkerParameters &) { gate->wait(); });
    controller->ON_Process(form);
    ASSERT_TRUE(QDir().mkpath(logFile()));  // after Start deleted the old one: a folder in its way
    gate->open();
    ASSERT_TRUE(waitFor([&] { return entries().last().startsWith(QStringLiteral("E The run log could not")); }));
    settle();
    const QStringList lines = entries();
    EXPECT_EQ(lines.mid(4, 2), QStringList({"I .", "I Ready (--)"}));
    EXPECT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.last().contains(logFile())) << lines.last().toStdString();
    EXPECT_EQ(readyEvents, 1);
    EXPECT_EQ(crumbs(), QStringList({"Start", "Ready"}));
    QDir(logFile()).removeRecursively();
}

// A stage's plain "." is sent before its title is made, and both are handled later: the "." keeps
// the time it was sent, and an entry made earlier than the line above it takes that line's time,
// in the log and in its file alike.
TEST_F(WorkerRunnerControllerTest, LinesKeepTheTimeTheyWereSentInOrder)
{
    std::atomic<qint64> sentFrom = 0, sentUntil = 0, titleMade = 0;
    auto sent = std::make_shared<Gate>();
    addScript([&, sent](const WorkerParameters &p) {
        const ReplyPort &reply = p.sendPort();
        sentFrom = QDateTime::currentMSecsSinceEpoch();
        reply.send(QStringLiteral("."));
        sentUntil = QDateTime::currentMSecsSinceEpoch();
        const ZDLogInfo title(ErrorSeverity::info, QStringLiteral("COLLECT"), true);
        titleMade = title.millisecondsSinceEpoch();
        reply.send(title);
        reply.send(ZDLogInfo(ErrorSeverity::warning, QStringLiteral("made a minute earlier"), false, titleMade - 60000));
        sent->open();
    });
    controller->ON_Process(form);
    ASSERT_TRUE(sent->wait());
    // Handled only once the clock has passed the title's time.
    while (QDateTime::currentMSecsSinceEpoch() <= titleMade)
        std::this_thread::yield();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(logFile()); }));
    settle();

    const QList<ZDLogInfo> log = WorkerRunnerModel::store().fetchAll();
    ASSERT_EQ(entries().mid(4, 3), QStringList({"I .", "I! COLLECT", "W made a minute earlier"}));
    EXPECT_GE(log[4].millisecondsSinceEpoch(), sentFrom.load());
    EXPECT_LE(log[4].millisecondsSinceEpoch(), sentUntil.load());
    EXPECT_EQ(log[6].millisecondsSinceEpoch(), titleMade.load());
    for (int i = 1; i < log.size(); ++i)
        EXPECT_GE(log[i].millisecondsSinceEpoch(), log[i - 1].millisecondsSinceEpoch()) << i;
    EXPECT_EQ(readAll(logFile()), storeText());
}

// The previous run's .log could not be written and the next Start comes before that failure was
// added: the failure goes on the red toast (Start's clearing would wipe it from the log unseen) and
// is no line of the new run. A failure that arrives between runs is a line, as ever.
TEST_F(WorkerRunnerControllerTest, ALogWriteFailureThatSurfacesAtStartGoesOnTheToast)
{
    form->members = 1;  // no .gui file, so the folder of the .log is never made
    addScript([](const WorkerParameters &) {});
    addScript([](const WorkerParameters &p) { p.sendPort().send(QStringLiteral("second run")); });
    bool restarted = false;
    EventBusSubscription restart = context.bus->on<ReadyEvent>([&](const ReadyEvent &) {
        if (!std::exchange(restarted, true))
            controller->ON_Process(form);
    });
    controller->ON_Process(form);
    const QString failure = QStringLiteral("The run log could not be written to ") + logFile() + QStringLiteral(": ");
    ASSERT_TRUE(waitFor([&] { return runEnded(2) && entries().last().startsWith(QStringLiteral("E ") + failure); }));
    settle();
    restart.cancel();
    ASSERT_EQ(context.toasts.size(), 1);
    EXPECT_TRUE(context.toasts[0].startsWith(failure)) << context.toasts[0].toStdString();
    const QStringList lines = entries();
    EXPECT_EQ(lines.mid(0, 7), (startLines() + QStringList{"I second run", "I .", "I Ready (--)"}));
    EXPECT_EQ(lines.size(), 8);
}

TEST_F(WorkerRunnerControllerTest, FormEventsBetweenRunsBecomeLines)
{
    context.bus->fire(FormErrorEvent{QStringLiteral("MissingHeadersException({orderAmount})")});
    settle();
    EXPECT_EQ(entries(), QStringList({"I Read 2 patch data items from spreadsheet.",
                                      "E MissingHeadersException({orderAmount})"}));
    context.bus->fire(FormClearEvent{});
    context.bus->fire(FormInfoEvent{QStringLiteral("Read one patch data item from spreadsheet.")});
    settle();
    EXPECT_EQ(entries(), QStringList({"I Read one patch data item from spreadsheet."}));
}

TEST_F(WorkerRunnerControllerTest, DurationTexts)
{
    const struct {
        qint64 milliseconds;
        const char *text;
    } cases[] = {{0, "--"},
                 {-5, "--"},
                 {1, "0:00:00.001000"},
                 {83456, "0:01:23.456000"},
                 {3723004, "1:02:03.004000"},
                 {90061001, "25:01:01.001000"}};
    for (const auto &c : cases)
        EXPECT_EQ(TestController::getFormattedDuration(c.milliseconds), QString::fromLatin1(c.text)) << c.milliseconds;
}

}  // namespace
