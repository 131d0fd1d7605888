#pragma once

#include "test_form.h"

#include "../foundation/fake_timers.h"

#include "runner/events/busy_event.h"
#include "runner/events/ready_event.h"
#include "runner/ports/reply_port_extension.h"
#include "runner/run/run_log_writer.h"
#include "runner/run/worker_runner_controller.h"
#include "runner/text/log_header.h"
#include "runner/text/simple_runner_text.h"
#include "runner/worker/worker.h"

#include "../wait_limit.h"
#include "foundation/ordering/event_bus.h"
#include "foundation/ordering/microtask_queue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// Lets queued events and microtasks run until a pass finds nothing left to handle, and the run-log
// files asked for meanwhile be written. A port hands a long burst over in several turns of the
// event loop, each posting the next: a fixed number of passes would stop in the middle of it on a
// busy machine.
inline void settleEvents()
{
    QAbstractEventDispatcher *const dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 10000; ++pass) {
        const bool handled = dispatcher->processEvents(QEventLoop::AllEvents);
        RunLogWriter::waitForWrites();
        const bool more = !MicrotaskQueue::current().isEmpty();
        MicrotaskQueue::current().drain();
        if (!handled && !more && pass >= 2)
            return;
    }
    ADD_FAILURE() << "the events did not settle";
}

// The shared run log as "<severity><! when bold> <message>", e.g. "I .", "W! Completed with warnings".
inline QStringList logEntries()
{
    QStringList lines;
    for (const ZDLogInfo &e : WorkerRunnerModel::store().fetchAll()) {
        static const char codes[] = {'E', 'W', 'I', 'O'};
        lines.append(QLatin1Char(codes[int(e.severity())]) + QString(e.bold() ? QStringLiteral("!") : QString())
                     + QLatin1Char(' ') + e.message());
    }
    return lines;
}

// The shared breadcrumbs; a coloured one as "text#aarrggbb".
inline QStringList crumbTexts()
{
    QStringList texts;
    for (const BreadCrumbItem &item : WorkerRunnerModel::crumbs())
        texts.append(item.color ? item.text + QStringLiteral("#") + QString::number(*item.color, 16) : item.text);
    return texts;
}

// The window as the run controller sees it: a bus, a build record, the worker, the texts of the
// active language and a recording toast.
class FakeRunnerContext : public WorkerRunnerContext {
public:
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    ZDBuildVersion version = ZDBuildVersion::make(QStringLiteral("norvo"), QStringLiteral("2024-01-02"),
                                                  QStringLiteral("03:04:05"), QStringLiteral("9"),
                                                  QStringLiteral("1.2.3"));
    std::shared_ptr<Worker> workerValue;
    const SimpleRunnerText *texts = &lookupSimpleRunnerText(QLocale(QStringLiteral("en_US")));
    QStringList toasts;

    QWidget *buildContext() const override { return nullptr; }
    std::shared_ptr<EventBus> eventBus() const override { return bus; }
    ZDBuildVersion buildVersion() const override { return version; }
    std::shared_ptr<Worker> worker() const override
    {
        if (!workerValue)
            throw std::runtime_error("Provider not found: Worker");
        return workerValue;
    }
    const SimpleRunnerText &simpleRunnerText() const override { return *texts; }
    void showExceptionToast(const QString &message) override { toasts.append(message); }

    void useLanguage(const char *locale) { texts = &lookupSimpleRunnerText(QLocale(QString::fromLatin1(locale))); }
};

// The controller as the view calls it.
class TestController : public WorkerRunnerController {
public:
    using WorkerRunnerController::WorkerRunnerController;
    using WorkerRunnerController::getFormattedDuration;
    using WorkerRunnerController::ON_Abort;
    using WorkerRunnerController::ON_Process;
};

// A controller with a fake window and a fake worker whose runs are scripts that run on the real
// background worker's thread. Timers (the 5 s close) are the test's; the stopwatch reads `now`.
class RunnerFixture : public testing::Test {
protected:
    using Script = std::function<void(const WorkerParameters &parameters)>;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        form = std::make_shared<TestForm>();
        form->setFile(makeFormFile(path(QStringLiteral("u1/data/orders.xlsx"))));
        context.workerValue = std::make_shared<Worker>(
            [this](QWidget *, FormParametersProvider &, const WorkerParameters &parameters) {
                lastReply = parameters.sendPort();
                return std::make_shared<WorkerParameters>(parameters);
            },
            [this](std::shared_ptr<WorkerParameters> parameters) {
                Script script;
                {
                    std::lock_guard lock(scriptsMutex);
                    script = scripts.at(runsStarted++);
                }
                script(*parameters);
            });
        makeController();
        busy = context.bus->on<BusyEvent>([this](const BusyEvent &) { ++busyEvents; });
        ready = context.bus->on<ReadyEvent>([this](const ReadyEvent &) { ++readyEvents; });
        progress = context.bus->on<ProgressEvent>([this](const ProgressEvent &e) { progressEvents.push_back(e); });
        // Something the form logged before Start: the run's ClearEvent removes it.
        context.bus->fire(FormInfoEvent{QStringLiteral("Read 2 patch data items from spreadsheet.")});
        settle();
    }

    void TearDown() override
    {
        settle();
        timers.advanceTo(timers.now() + 60000);
        controller.reset();
        context.workerValue.reset();  // joins the background worker
        busy.cancel();
        ready.cancel();
        progress.cancel();
        // The run log and the breadcrumbs are shared by the whole process.
        WorkerRunnerModel(ZDBuildVersion{}).clear();
        settle();
    }

    // The controller, with ports that yield after deliveryBudget.
    void makeController()
    {
        controller = std::make_unique<TestController>(
            context, WorkerRunnerController::Options{timers.starter(), [this] { return now.load(); }, deliveryBudget});
        controller->didChangeDependencies();
    }

    void addScript(Script script)
    {
        std::lock_guard lock(scriptsMutex);
        scripts.push_back(std::move(script));
    }

    QString path(const QString &relative) const { return dir.filePath(relative); }
    QString logFile() const { return path(QStringLiteral("u1/data/orders.log")); }
    QString header() const { return LogHeader::line(context.version); }

    static void settle() { settleEvents(); }
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, kWaitLimitMs); }
    // Turns the event loop one pass at a time until the condition holds: a port with a delivery
    // budget of zero stops after each of its items.
    static bool turnUntil(const std::function<bool()> &condition)
    {
        const QDeadlineTimer deadline(kWaitLimit);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
                std::this_thread::yield();
        }
        return true;
    }
    static QStringList entries() { return logEntries(); }
    static QStringList crumbs() { return crumbTexts(); }
    bool runEnded(int count) const { return readyEvents == count && runsStarted == count; }
    QStringList startLines() const
    {
        return {QStringLiteral("I ") + header(), QStringLiteral("I ."), QStringLiteral("I Start"),
                QStringLiteral("I .")};
    }

    QTemporaryDir dir;
    FakeRunnerContext context;
    FakeTimers timers;
    std::atomic<qint64> now = 1000;
    std::chrono::milliseconds deliveryBudget = PortChannel::defaultDeliveryBudget;
    std::shared_ptr<TestForm> form;
    std::unique_ptr<TestController> controller;
    std::mutex scriptsMutex;
    std::vector<Script> scripts;
    std::atomic<int> runsStarted = 0;
    ReplyPort lastReply;
    int busyEvents = 0;
    int readyEvents = 0;
    std::vector<ProgressEvent> progressEvents;
    EventBusSubscription busy, ready, progress;
};
