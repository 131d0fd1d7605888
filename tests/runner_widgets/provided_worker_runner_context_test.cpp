/*
 * Checks that a worker runner controller built on a provided-worker context takes its event bus
 * and build version from providers nested around the runner widget, and that starting a run with
 * no Worker provider logs the provider framework's message. The order of calls matters:
 * didChangeDependencies reads the providers before the model is used, ON_Process starts the run,
 * and the cleanup cancels the bus subscription, moves the fake clock past the port close delay,
 * clears the shared run log and drains the microtask queue, so that no later test sees this run's
 * leftovers.
 */
#include "../runner/qt_printers.h"
#include "../foundation/fake_timers.h"
#include "../runner/test_form.h"

#include "runner/widgets/run/provided_worker_runner_context.h"

#include "runner/events/ready_event.h"
#include "runner/run/worker_runner_controller.h"
#include "runner/text/simple_runner_text.h"

#include "foundation/ordering/event_bus.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/widgets/zd_provider.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Re-exposes the protected ON_Process and the base constructors so the test can start a run
// without pressing a button.
class ViewController : public WorkerRunnerController {
public:
    using WorkerRunnerController::WorkerRunnerController;
    using WorkerRunnerController::ON_Process;
};

// The controller under real providers: the bus and the record come from above its widget, and a
// Worker that nobody provides fails the start with the provider framework's message.
TEST(ProvidedWorkerRunnerContextTest, TheControllerReadsTheProvidedValues)
{
    auto bus = std::make_shared<EventBus>();
    const ZDBuildVersion version = ZDBuildVersion::make(QStringLiteral("norvo"), QStringLiteral("2024-01-02"),
                                                        QStringLiteral("03:04:05"), QStringLiteral("9"),
                                                        QStringLiteral("1.2.3"));
    auto *runner = new QWidget;
    auto *versionScope = new ZDProvider<ZDBuildVersion>(
        [&](QWidget *) { return std::make_shared<ZDBuildVersion>(version); }, false, runner);
    ZDProvider<EventBus> busScope([&](QWidget *) { return bus; }, false, versionScope);

    QStringList toasts;
    ProvidedWorkerRunnerContext context(
        runner, [](QWidget *) -> const SimpleRunnerText & { return lookupSimpleRunnerText(QLocale(QStringLiteral("en_US"))); },
        [&](QWidget *, const QString &message) { toasts.append(message); });
    EXPECT_EQ(context.eventBus(), bus);
    EXPECT_EQ(context.buildVersion(), version);

    FakeTimers timers;
    // The controller gets the fake timers' starter, so its delayed work runs only when the test
    // moves the clock.
    ViewController controller(context, WorkerRunnerController::Options{timers.starter(), {}});
    // Until this call the controller has not read the providers; the version number checked next
    // comes from the provided build version, "1.2.3".
    controller.didChangeDependencies();
    EXPECT_EQ(controller.model()->versionNumber(), QStringLiteral("1.2.3"));

    int ready = 0;
    auto subscription = bus->on<ReadyEvent>([&](const ReadyEvent &) { ++ready; });
    QTemporaryDir dir;
    auto form = std::make_shared<TestForm>();
    form->setFile(makeFormFile(dir.filePath(QStringLiteral("orders.xlsx"))));
    controller.ON_Process(form);
    // Polls for up to 10 s until the run log's last entry starts with "Processing is aborted",
    // which marks the failed start as finished.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto entries = WorkerRunnerModel::store().fetchAll();
            return !entries.isEmpty() && entries.last().message().startsWith(QStringLiteral("Processing is aborted"));
        },
        10000));
    const auto entries = WorkerRunnerModel::store().fetchAll();
    ASSERT_GE(entries.size(), 4);
    // The provider message sits four entries from the end: three further entries follow it up to
    // the closing "Processing is aborted" line.
    EXPECT_EQ(entries[entries.size() - 4].message(), QStringLiteral("Provider not found: Worker"));
    EXPECT_EQ(ready, 1);
    subscription.cancel();
    // Moves the fake clock to portCloseDelay so the controller's delayed port close fires inside
    // this test.
    timers.advanceTo(WorkerRunnerController::portCloseDelay.count());
    // The run log's store is shared by the process, so it is emptied for later tests.
    WorkerRunnerModel(ZDBuildVersion{}).clear();
    MicrotaskQueue::current().drain();
}

}  // namespace
