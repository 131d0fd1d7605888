/*
 * Provides the harness for window tests: settle pumps events and microtasks, findWidget finds
 * widgets by C++ type, and ShellHarness starts the shell with the sample host under
 * test-controlled settings. setUp prepares a temporary preference file, an English locale, the
 * host's singletons and the form's file; start builds the window; the accessors reach the app's
 * navigator, snack bars and providers through that window; tearDown undoes setUp in an order that
 * destroys the window first. ShellFixture ties setUp and tearDown to gtest's SetUp and TearDown.
 */
#pragma once

#include "sample_host.h"

#include "../foundation/fake_timers.h"

#include "runner/widgets/frame/simple_runner_app.h"
#include "runner/widgets/frame/zd_navigator.h"
#include "runner/widgets/notices/zd_snack_bar_host.h"
#include "runner/widgets/run/bread_crumb_bar.h"
#include "runner/widgets/run/worker_progress.h"
#include "runner/widgets/run/worker_runner.h"
#include "runner/widgets/run/worker_runner_view.h"

#include "runner/run/worker_runner_model.h"

#include "controls/buttons/zd_filled_button.h"
#include "controls/packages/zd_license_registry.h"
#include "controls/text/intl_locale.h"
#include "foundation/application/zd_preferences.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/read_context.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Lets queued events, microtasks and frames run until nothing already queued is left.
inline void settle()
{
    // Four rounds, because a microtask can post events and an event can queue microtasks; each
    // round handles what the one before queued, and work nested deeper than four rounds stays
    // queued.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        MicrotaskQueue::current().drain();
    }
}

// The first widget of type T below root, for classes without their own meta-object.
template <class T>
T *findWidget(QWidget *root)
{
    // findChildren searches all descendants, so the first match in Qt's child order is returned,
    // or nullptr if there is none.
    for (QWidget *w : root->findChildren<QWidget *>())
        if (auto *found = dynamic_cast<T *>(w))
            return found;
    return nullptr;
}

// The shell started with the sample host under the offscreen platform: its own preference file,
// English as the system's language, timers driven by the test, no crash hook and no change to the
// process's logging.
class ShellHarness {
public:
    void setUp()
    {
        ASSERT_TRUE(dir.isValid());
        ZDPreferences::setStoreFile(dir.filePath(QStringLiteral("prefs.ini")));
        // The system's language is fixed to en_US, so the English texts checked by the tests
        // appear.
        IntlLocale::resetForTest([] { return QStringLiteral("en_US"); });
        host.registerSingletons();
        // The form's file lies in a "data" subfolder of the temporary folder; a run writes its log
        // beside it as data/orders.log.
        host.form->setFile(makeFormFile(dir.filePath(QStringLiteral("data/orders.xlsx"))));
    }

    void tearDown()
    {
        // The window goes first and its deferred work is settled while the singletons are still
        // registered; only then are they removed.
        window.reset();
        settle();
        SampleHost::unregisterAll();
        // Emptying the store can queue work, hence the second settle before the registries are
        // reset.
        WorkerRunnerModel(ZDBuildVersion{}).clear();  // the run log is the process's
        settle();
        ZDLicenseRegistry::resetForTesting();
        IntlLocale::resetForTest();
        ZDPreferences::setStoreFile({});
    }

    SimpleRunnerEnvironment environment()
    {
        SimpleRunnerEnvironment e;
        // With the fake starter, snack bar, toast and start-page timers advance only through
        // timers.advanceTo.
        e.startTimer = timers.starter();
        e.installCrashHook = false;
        e.initLogging = false;
        // This name and version "1.2.3" reappear in the runner model's version number and at the
        // start of feedback mails.
        e.buildVersion = ZDBuildVersion::make(QStringLiteral("norvo"), QStringLiteral("2024-01-02"),
                                              QStringLiteral("03:04:05"), QStringLiteral("9"), QStringLiteral("1.2.3"));
        return e;
    }

    void start(SimpleRunnerEnvironment e)
    {
        // host.host() builds a new SimpleRunnerHost from the host's current fields on every start.
        window = simpleRunner(host.host(), std::move(e));
        settle();
    }
    void start() { start(environment()); }

    SimpleRunnerApp *app() const { return window->findChild<SimpleRunnerApp *>(); }
    ZDNavigator *navigator() const { return app()->navigator(); }
    QString route() const { return navigator()->currentRoute(); }
    ZDSnackBarHost *snackBars() const { return app()->snackBars(); }
    QString snackBarText() const
    {
        return snackBars()->current() ? snackBars()->current()->text : QStringLiteral("<none>");
    }
    template <class T>
    std::shared_ptr<T> provided() const
    {
        // Reads from the navigator, so only providers above the navigator are found.
        return ReadContext::read<T>(navigator());
    }

    // Past the start page, on the runner page, with the form valid.
    void openRunner()
    {
        // Moves the fake clock 1000 ms ahead of now, firing the timers that keep the start page
        // up.
        timers.advanceTo(timers.now() + 1000);
        settle();
        navigateTo(navigator(), QStringLiteral("/runner"));
        settle();
        // Validation runs with the runner view as context, so the MyFormIsValidProvider above that
        // view learns the form is valid and enables Start.
        host.form->doValidate(runnerView());
        settle();
    }
    WorkerRunnerView *runnerView() const { return window->findChild<WorkerRunnerView *>(); }
    WorkerProgress *progress() const { return window->findChild<WorkerProgress *>(); }
    bool busy() const { return provided<BusyProvider>()->isBusy(); }
    static QStringList crumbTexts(const BreadCrumbBar *bar)
    {
        QStringList texts;
        for (const BreadCrumbItem &item : bar->items())
            texts << (item.color ? item.text + QStringLiteral("#") + QString::number(*item.color, 16) : item.text);
        return texts;
    }
    static bool waitFor(const std::function<bool()> &condition)
    {
        // Drains the microtask queue on each poll, so work queued there advances while waiting;
        // gives up after 20 s.
        return QTest::qWaitFor(
            [&] {
                MicrotaskQueue::current().drain();
                return condition();
            },
            20000);
    }

    QTemporaryDir dir;
    FakeTimers timers;
    SampleHost host;
    // Reset first in tearDown; tests that start the shell set it through start.
    std::unique_ptr<SimpleRunnerWindow> window;
};

class ShellFixture : public testing::Test, public ShellHarness {
protected:
    void SetUp() override { setUp(); }
    void TearDown() override { tearDown(); }
};
