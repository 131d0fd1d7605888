// The shell's start with the sample host: the start page, the hand-over, the providers, the
// routes, and what the local tools change (a missing tool, a connector that cannot start,
// outdated packages).
#include "shell_fixture.h"

#include "../local_services/fake_tools.h"

#include "runner/widgets/context/simple_runner_localizations.h"
#include "runner/widgets/frame/route_map.h"
#include "runner/widgets/page/empty_page.h"
#include "runner/widgets/page/footer_widgets_builder.h"
#include "runner/widgets/page/header_widgets_builder.h"
#include "runner/widgets/page/simple_runner_page.h"

#include "runner/shell/zd_scaffold_model.h"

#include "controls/dialog/zd_failed_application.h"
#include "controls/text/zd_locale_model.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "foundation/logging/logger.h"
#include "foundation/ordering/event_bus.h"
#include "local_services/sql_query_service.h"

#include <QLabel>

#include <cxxabi.h>

#include <cstdlib>

namespace {

class ShellStartTest : public ShellFixture {};

// Returns a readable type name for a std::type_index. `__cxa_demangle` with a null buffer
// allocates the result, so it is freed after being copied into the QString. When demangling fails
// (`status != 0`), the raw name is used instead and `name` is null, so the `free` call does
// nothing.
QString demangled(std::type_index type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString text = QString::fromLatin1(status == 0 ? name : type.name());
    std::free(name);
    return text;
}

// The Dutch locale cookie is set before `start()`, so the shell finds it during its start. The
// start page is still built with English texts. Only the page after the hand-over uses the user's
// language.
TEST_F(ShellStartTest, TheStartPageInEnglishThenTheRouteAfterStartupInTheUsersLanguage)
{
    host.application->cookies[ZDLocaleModel::cookieKey] = ZDLocaleModel::dutch;
    start();

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), SampleHost::title);
    EXPECT_EQ(window->minimumSize(), QSize(1280, 720));
    EXPECT_EQ(window->size(), QSize(1280, 720));
    EXPECT_EQ(route(), "/empty");
    EXPECT_TRUE(qobject_cast<EmptyPage *>(navigator()->currentPage()));
    EXPECT_EQ(navigatorKey().currentContext(), navigator());
    // The language model has settled on Dutch, but the start page stays English.
    EXPECT_EQ(provided<ZDLocaleModel>()->locale(), ZDLocaleModel::dutch);
    EXPECT_EQ(SimpleRunnerLocalizations::of(navigator()).ready(), "Ready");

    // 999 then 1000 on the fake clock shows that the hand-over from `/empty` to `/sample` is due
    // exactly 1000 ms after the start, and not a millisecond earlier.
    timers.advanceTo(999);
    settle();
    EXPECT_EQ(route(), "/empty");
    timers.advanceTo(1000);
    settle();
    EXPECT_EQ(route(), "/sample");
    EXPECT_EQ(navigator()->currentPage()->objectName(), "samplePage");
    EXPECT_TRUE(app()->startupDone());
    EXPECT_EQ(SimpleRunnerLocalizations::of(navigator()).ready(), "Klaar");
    EXPECT_EQ(navigator()->count(), 1) << "the start page is replaced, not kept below";
}

// Collects the type of every ZDProviderScope that encloses the app and checks that there are
// seventeen, in order from outermost to innermost.
TEST_F(ShellStartTest, SeventeenProvidersInTheirOrderAndTheBusSharedWithTheLocator)
{
    start();
    QStringList types;
    // The walk goes up from the app's parent, so it meets the innermost scope first. Prepending
    // each type name reverses the list, so the outermost provider comes first to match `expected`.
    for (QWidget *w = app()->parentWidget(); w; w = w->parentWidget())
        if (auto *scope = dynamic_cast<ZDProviderScope *>(w))
            types.prepend(demangled(scope->valueType()));
    const QStringList expected{
        "IApplication",           "FeedbackData",   "BusyProvider",   "SqlApplicationPorts",
        "QList<LocalService>",    "HeaderWidgetsBuilder", "FooterWidgetsBuilder", "MyFormIsValidProvider",
        "SampleForm",             "ZDLocaleModel",  "ZDScaffoldModel", "ZDDarkModeModel",
        "ZDThemeModel",           "ZDBuildVersion", "EventBus",       "Worker",
        "RouteMap"};
    EXPECT_EQ(types, expected);

    // The bus handed to widgets is the very object registered in the ServiceLocator, compared by
    // pointer, so both ways of reaching it see the same events.
    EXPECT_EQ(provided<EventBus>(), ServiceLocator::instance().maybeGet<EventBus>());
    EXPECT_EQ(provided<ZDThemeModel>(), host.themes);
    EXPECT_EQ(provided<SampleForm>(), host.form);
    EXPECT_EQ(provided<IApplication>(), host.application);
    EXPECT_FALSE(provided<BusyProvider>()->isBusy());
    EXPECT_FALSE(provided<MyFormIsValidProvider>()->isValid());
    EXPECT_EQ(provided<ZDDarkModeModel>()->mode(), ThemeMode::light);
    EXPECT_EQ(provided<ZDBuildVersion>()->version, "Version 1.2.3");
    EXPECT_EQ(*provided<FeedbackData>(), FeedbackData::fromBuildSettings());
    EXPECT_TRUE(provided<QList<LocalService>>()->isEmpty());

    // The license page lists the program under its title, with the build year.
    const QList<ZDLicenseEntry> licenses = ZDLicenseRegistry::entries();
    ASSERT_EQ(licenses.size(), 1);
    EXPECT_EQ(licenses[0].packages, QStringList{SampleHost::title});
    EXPECT_TRUE(licenses[0].text.contains("2024"));
}

// The host's routes are added before start. In the route map they keep their insertion order
// between the shell's `/sample` and `/empty`. The shell's `/runner` takes over the host's entry of
// that name without moving it.
TEST_F(ShellStartTest, HostRoutesComeFirstAndTheShellsReplaceTheirNamesInPlace)
{
    host.routes.set(QStringLiteral("/runner"), [](QWidget *) { return new QLabel("host's runner"); });
    host.routes.set(QStringLiteral("/other"), [](QWidget *) { return new QLabel("other"); });
    start();
    const auto routes = provided<RouteMap>();
    EXPECT_EQ(routes->names(), (QStringList{"/sample", "/runner", "/other", "/empty"}));

    // The test moves past the 1000 ms hand-over first, so the start page's own switch to `/sample`
    // cannot replace the pages navigated to below.
    timers.advanceTo(1000);
    settle();
    navigateTo(navigator(), QStringLiteral("/other"));
    EXPECT_EQ(qobject_cast<QLabel *>(navigator()->currentPage())->text(), "other");
    navigateTo(navigator(), QStringLiteral("/runner"));
    settle();
    EXPECT_TRUE(qobject_cast<SimpleRunnerPage *>(navigator()->currentPage()));
    // An unknown route throws std::out_of_range and leaves the current page, `/runner`, in place.
    EXPECT_THROW(navigateTo(navigator(), QStringLiteral("/nowhere")), std::out_of_range);
    EXPECT_EQ(route(), "/runner");
}

// The connector's start wait runs on the shell's timers, so the test ends it; a fake connector
// that fails does so when the test releases it through a pipe, never after a sleep.
class ShellToolsTest : public FakeToolsTest {
protected:
    // The order matters here. After the base fixture and the harness are set up, the tool
    // environment's start timer is taken from the shell's fake timers. This lets the connector's
    // start wait end only when the test advances that clock. The listener keeps only messages from
    // the `SqlQueryService` logger.
    void SetUp() override
    {
        FakeToolsTest::SetUp();
        shell.setUp();
        LocalToolEnvironment::current().startTimer = shell.timers.starter();
        logListener = Logger::addListener([this](const LogRecord &record) {
            if (record.loggerName == "SqlQueryService")
                logged << record.message;
        });
    }
    // The harness is torn down and the listener removed before the service is stopped. The stop is
    // then awaited for at most `kWaitLimitMs` while events are processed, so no connector process
    // outlives the test.
    void TearDown() override
    {
        shell.tearDown();
        Logger::removeListener(logListener);
        auto stopped = SqlQueryService::instance().stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return stopped.isFinished(); }, kWaitLimitMs));
        FakeToolsTest::TearDown();
    }

    // The SQL connector's program, where the environment's SQL_CONNECTOR points, and a host that
    // requires it.
    void connectorProgram()
    {
        // Creates an empty file at the path under `conn` where the connector program is looked
        // for. `SQL_CONNECTOR` then points at that folder with a trailing slash. The file only has
        // to exist; the process that actually runs is the fake `mono` tool.
        QDir().mkpath(folder("conn") + "/bin/macos");
        QFile program(folder("conn") + "/bin/macos/Tolvaring.exe");
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        LocalToolEnvironment::current().environment.insert("SQL_CONNECTOR", folder("conn") + "/");
        shell.host.tools = {LocalService::sqlQuery};
    }

    // A fake connector that says "listening", then waits for release() before it does `then`.
    QString connectorThatWaits(const QByteArray &then)
    {
        connectorProgram();
        const QString go = pipe("go");
        // The fake `mono` prints "listening" and then blocks on reading the named pipe. Only after
        // `release(go)` does it run `then`, so the test decides whether the failure comes before
        // or after the start wait ends.
        tool("mono", "mono", "echo listening; read go < '" + go.toUtf8() + "'\n" + then);
        return go;
    }

    bool waitForOutput(const QString &text)
    {
        // The output pieces are joined first, so a text split across two reads still matches.
        return shell.waitFor([&] { return out.join(QString()).contains(text); });
    }
    void endStartWait()
    {
        // Moves the shell's fake clock forward by the connector's start wait, which ends that wait
        // without real time passing.
        shell.timers.advanceTo(shell.timers.now() + LocalToolEnvironment::current().connectorStartWait.count());
    }
    // The red snack bar is due 1 s after the failure: not a moment before.
    void expectRedSnackBarOneSecondLater(const QString &text)
    {
        // Advancing 999 and then 1 shows the bar is due exactly one second after the current time.
        // The bar must also be opaque red and stay 99 seconds.
        shell.timers.advanceTo(shell.timers.now() + 999);
        EXPECT_FALSE(shell.snackBars()->current());
        shell.timers.advanceTo(shell.timers.now() + 1);
        ASSERT_TRUE(shell.snackBars()->current());
        EXPECT_EQ(shell.snackBarText(), text);
        EXPECT_EQ(shell.snackBars()->current()->backgroundColor, QColor::fromRgba(0xFFDC3545));
        EXPECT_EQ(shell.snackBars()->current()->duration, std::chrono::seconds(99));
    }

    ShellHarness shell;
    QStringList logged;
    int logListener = 0;
};

// Neither `exif` nor `imageInfo` has a fake tool. The start therefore stops at the failure screen,
// which names `exiftool`. No EventBus is registered, no SimpleRunnerApp is made and no provider
// scope exists.
TEST_F(ShellToolsTest, AMissingToolGivesTheFailureScreenAndNoBus)
{
    shell.host.tools = {LocalService::exif, LocalService::imageInfo};
    shell.start();
    auto *failed = qobject_cast<ZDFailedApplication *>(shell.window->content());
    ASSERT_TRUE(failed);
    EXPECT_TRUE(shell.window->isVisible());
    EXPECT_TRUE(failed->messageLabel()->text().contains("exiftool"));
    EXPECT_FALSE(ServiceLocator::instance().isRegistered<EventBus>());
    EXPECT_FALSE(shell.window->findChild<SimpleRunnerApp *>());
    for (QWidget *w : shell.window->findChildren<QWidget *>())
        EXPECT_FALSE(dynamic_cast<ZDProviderScope *>(w)) << "no provider is made";
}

TEST_F(ShellToolsTest, AConnectorThatCannotStartKeepsTheStartPageAndShowsTheRedSnackBar)
{
    // After release, the connector prints the address conflict but keeps running (`sleep 30`). The
    // service therefore has to stop it itself, and `processId()` of -1 at the end confirms it did.
    const QString go =
        connectorThatWaits("echo 'System.Net.Sockets.SocketException (98): Address already in use'; exec /bin/sleep 30");
    shell.start();
    ASSERT_TRUE(waitForOutput("listening"));
    ASSERT_TRUE(release(go));
    ASSERT_TRUE(waitForOutput("Address already in use"));
    endStartWait();
    // The start reports its failure only after the stop has finished. A pending fake timer, which
    // is the snack bar's, is the sign that this answer has arrived.
    ASSERT_TRUE(shell.waitFor([&] { return shell.timers.pending() > 0; })) << "the start answers after its stop";
    expectRedSnackBarOneSecondLater("Error: Cannot start SQL service connector. Address already in use.");
    // Ten seconds later the start page is still shown and startup is not done, so a failed start
    // never hands over.
    shell.timers.advanceTo(shell.timers.now() + 10000);
    settle();
    EXPECT_EQ(shell.route(), "/empty");
    EXPECT_FALSE(shell.app()->startupDone());
    EXPECT_EQ(SqlQueryService::instance().processId(), -1);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].endsWith("reported an address conflict during its start; it is stopped"))
        << logged[0].toStdString();
}

TEST_F(ShellToolsTest, AConnectorThatEndsDuringItsStartCannotStart)
{
    connectorProgram();
    // This connector exits at once with code 1 without printing "listening". A log line shows that
    // the service noticed the end; the snack bar then has no reason appended.
    tool("mono", "mono", "exit 1");
    shell.start();
    ASSERT_TRUE(shell.waitFor([&] { return !logged.isEmpty(); }));
    endStartWait();
    ASSERT_TRUE(shell.waitFor([&] { return shell.timers.pending() > 0; }));
    expectRedSnackBarOneSecondLater("Error: Cannot start SQL service connector.");
    EXPECT_EQ(shell.route(), "/empty");
}

TEST_F(ShellToolsTest, AConnectorThatStaysUpHandsOverAtOnceShowsNothingRedAndIsStoppedWhenTheWindowCloses)
{
    connectorProgram();
    tool("mono", "mono", "echo listening; exec /bin/sleep 30");
    shell.start();
    ASSERT_TRUE(waitForOutput("listening"));
    // The connector is already listening, yet the hand-over waits for the start wait to end.
    EXPECT_EQ(shell.route(), "/empty") << "not before the start wait has ended";
    endStartWait();
    ASSERT_TRUE(shell.waitFor([&] { return shell.route() == "/sample"; }));
    EXPECT_TRUE(shell.app()->startupDone());
    EXPECT_GT(SqlQueryService::instance().processId(), 0);
    // After 200 s of fake time no red bar has appeared. Closing the window stops the process
    // before `close()` returns, since `processId()` is -1 right after.
    shell.timers.advanceTo(shell.timers.now() + 200000);
    EXPECT_FALSE(shell.snackBars()->current());
    shell.window->close();
    EXPECT_EQ(SqlQueryService::instance().processId(), -1);
    settle();
    EXPECT_FALSE(shell.snackBars()->current());
    EXPECT_TRUE(logged.isEmpty());
}

// A connector that fails after the hand-over: the red snack bar in the language of the window,
// the page stays, and the failure is logged.
struct LateFailure {
    // Used as the test name's suffix by the instantiation's name generator.
    const char *name;
    QString locale;
    QByteArray then;
    QString text;
    QString log;
};

class ConnectorLateFailureTest : public ShellToolsTest, public testing::WithParamInterface<LateFailure> {};

TEST_P(ConnectorLateFailureTest, ShowsTheRedSnackBarInTheWindowsLanguageAndIsLogged)
{
    const LateFailure &c = GetParam();
    // The locale cookie chosen by the case decides the language of the snack bar text.
    shell.host.application->cookies[ZDLocaleModel::cookieKey] = c.locale;
    const QString go = connectorThatWaits(c.then);
    shell.start();
    ASSERT_TRUE(waitForOutput("listening"));
    endStartWait();
    ASSERT_TRUE(shell.waitFor([&] { return shell.route() == "/sample"; }));
    // The pid is kept now because `processId()` reads -1 once the failure has stopped the
    // connector. The expected log line needs it, e.g. "SQL connector (process 4711) ended after
    // its start (exit code 3)".
    const qint64 pid = SqlQueryService::instance().processId();
    ASSERT_GT(pid, 0);

    ASSERT_TRUE(release(go));
    ASSERT_TRUE(shell.waitFor([&] { return !logged.isEmpty(); }));
    EXPECT_EQ(SqlQueryService::instance().processId(), -1);
    expectRedSnackBarOneSecondLater(c.text);
    EXPECT_EQ(shell.route(), "/sample") << "the page stays";
    EXPECT_EQ(logged, QStringList{QStringLiteral("SQL connector (process %1) %2").arg(pid).arg(c.log)});
}

// Two address conflicts, one with the plain text and one with the exception prefix, both give the
// same log line. Exit code 0 counts as an unexpected stop just like exit code 3, because the
// process ended after its start.
INSTANTIATE_TEST_SUITE_P(
    AfterTheHandOver, ConnectorLateFailureTest,
    testing::Values(
        LateFailure{"AddressInUseEnglish", ZDLocaleModel::english,
                    "echo 'Address already in use'; exec /bin/sleep 30",
                    "Error: Cannot start SQL service connector. Address already in use.",
                    "reported an address conflict after its start; it is stopped"},
        LateFailure{"AddressInUseDutch", ZDLocaleModel::dutch,
                    "echo 'System.Net.Sockets.SocketException (98): Address already in use'; exec /bin/sleep 30",
                    "Error: Kan de SQL service connector niet starten. Het adres is al in gebruik.",
                    "reported an address conflict after its start; it is stopped"},
        LateFailure{"EndedEnglish", ZDLocaleModel::english, "exit 0",
                    "Error: SQL service connector stopped unexpectedly.", "ended after its start (exit code 0)"},
        LateFailure{"EndedDutch", ZDLocaleModel::dutch, "exit 3",
                    "Error: De SQL service connector is onverwacht gestopt.", "ended after its start (exit code 3)"}),
    [](const testing::TestParamInfo<LateFailure> &info) { return std::string(info.param.name); });

TEST_F(ShellToolsTest, OutdatedBrewPackagesShowTheRedHintForFiveSecondsOneSecondAfterTheStart)
{
    // The fake brew prints four lines. The red hint appears when the fake clock reaches 1000 ms,
    // after the hand-over to `/sample`. It is gone at 6000 ms, five seconds later.
    tool("brew", "brew", "printf 'a\\nb\\nc\\nd\\n'");
    shell.start();
    EXPECT_FALSE(shell.snackBars()->current());
    shell.timers.advanceTo(1000);
    settle();
    EXPECT_EQ(shell.snackBarText(),
              "Please consider updating your brew dependencies in a terminal with the `brew upgrade` command...");
    EXPECT_EQ(shell.snackBars()->current()->backgroundColor, QColor::fromRgba(0xFFDC3545));
    EXPECT_EQ(shell.route(), "/sample");
    shell.timers.advanceTo(6000);
    EXPECT_FALSE(shell.snackBars()->current());
}

// With brew printing a single line, no hint is shown at 1000 ms.
TEST_F(ShellToolsTest, NoBrewOrNothingOutdatedShowsNothing)
{
    tool("brew", "brew", "printf 'a\\n'");
    shell.start();
    shell.timers.advanceTo(1000);
    EXPECT_FALSE(shell.snackBars()->current());
}

}  // namespace
