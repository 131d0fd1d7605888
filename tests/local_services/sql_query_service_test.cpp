/*
 * Tests for the SQL query service, which runs a connector under a fake mono and watches its output
 * and end. The fixture places an empty connector file where SQL_CONNECTOR points and drives the
 * start wait with fake timers. It also collects the service's log lines and the failures told to
 * listeners. start() answers the process id, or -1 when the connector conflicts, ends or is
 * stopped during the start wait; later failures are logged and told instead. Named pipes hold a
 * fake connector at a chosen step so the tests never race the clock.
 */
#include "fake_tools.h"

#include "../foundation/fake_timers.h"

#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_services.h"
#include "local_services/sql_application_ports.h"
#include "local_services/sql_query_service.h"

#include "foundation/logging/logger.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <csignal>

// The connector's start wait runs on the test's timers: the test ends it once the fake connector
// has done what the case needs, and a fake that must fail later waits on a pipe for the test.
class SqlQueryServiceTest : public FakeToolsTest {
protected:
    void SetUp() override
    {
        FakeToolsTest::SetUp();
        // This must follow the base SetUp, which resets the environment; from here the start wait
        // ends only when the test advances the fake timers.
        LocalToolEnvironment::current().startTimer = timers.starter();
        // An empty file is enough, since the tests only need the connector file to exist.
        connector = folder("conn") + "/bin/macos/Tolvaring.exe";
        QDir().mkpath(folder("conn") + "/bin/macos");
        QFile f(connector);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // findBinFolder answers this folder without the trailing slash.
        LocalToolEnvironment::current().environment.insert("SQL_CONNECTOR", folder("conn") + "/");
        logListener = Logger::addListener([this](const LogRecord &record) {
            if (record.loggerName == "SqlQueryService")
                logged << record.message;
        });
        // Listeners are added to the singleton for each test and removed in TearDown, so no test
        // sees another's failures.
        failureListener = SqlQueryService::instance().addFailureListener(
            [this](const SqlConnectorFailure &failure) { told.push_back(failure); });
    }

    void TearDown() override
    {
        SqlQueryService::instance().removeFailureListener(failureListener);
        Logger::removeListener(logListener);
        // Stops any connector left running and waits up to the limit, so no process outlives the
        // test.
        auto stopped = SqlQueryService::instance().stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return stopped.isFinished(); }, kWaitLimitMs));
        FakeToolsTest::TearDown();
    }

    // A fake mono: the script gets the connector's path and the port as its arguments.
    void fakeMono(const QByteArray &body) { tool("mono", "mono", body); }

    // Starts the connector, waits until its output holds `seen`, then ends the start wait and
    // answers what start() answered.
    qint64 startUntil(const QString &seen)
    {
        auto &sql = SqlQueryService::instance();
        EXPECT_TRUE(sql.isPresent());
        auto started = sql.start();
        // Waits for the connector's own output before ending the start wait, so the outcome never
        // depends on how fast the script runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return echoed().contains(seen); }, kWaitLimitMs)) << echoed().toStdString();
        endStartWait();
        EXPECT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, kWaitLimitMs));
        // Answers 0 when start() did not finish within the limit; the expectation above has
        // already failed in that case.
        return started.isFinished() ? started.result() : 0;
    }

    // Moves the fake clock forward by exactly the configured start wait (400 ms from the base
    // fixture), which fires the start-wait timer.
    void endStartWait() { timers.advanceTo(timers.now() + LocalToolEnvironment::current().connectorStartWait.count()); }

    // Output may arrive in several pieces, so the joined text is compared.
    QString echoed() const { return out.join(QString()); }

    FakeTimers timers;
    QString connector;
    QStringList logged;
    std::vector<SqlConnectorFailure> told;
    int logListener = 0;
    int failureListener = 0;
};

TEST_F(SqlQueryServiceTest, ConnectorFolderCandidates)
{
    auto &env = LocalToolEnvironment::current();
    EXPECT_EQ(SqlQueryService::findBinFolder(), folder("conn"));

    // The folder need not exist for the variable to be used.
    env.environment.insert("SQL_CONNECTOR", "/opt/conn/");
    EXPECT_EQ(SqlQueryService::findBinFolder() + "/bin/macos/Tolvaring.exe", "/opt/conn/bin/macos/Tolvaring.exe");

    env.environment.remove("SQL_CONNECTOR");
    // With neither the variable nor an asset folder, the current folder is answered.
    EXPECT_EQ(SqlQueryService::findBinFolder(), ".");

    // Beside the program in its asset folder, or inside the application bundle.
    QDir().mkpath(folder("exe") + "/../Frameworks/App.framework/Resources/assets/packages/sql_connector");
    EXPECT_EQ(SqlQueryService::findBinFolder(), folder("exe") + "/../Frameworks/App.framework/Resources/assets/packages/sql_connector");
    // With both asset folders present, the data folder beside the program wins over the bundle
    // one.
    QDir().mkpath(folder("exe") + "/data/assets/packages/sql_connector/");
    EXPECT_EQ(SqlQueryService::findBinFolder(), folder("exe") + "/data/assets/packages/sql_connector");
}

TEST_F(SqlQueryServiceTest, MonoMissingGivesItsHintConnectorMissingAnswersFalse)
{
    // Without mono, isPresent() throws the not-present exception; without the connector file it
    // answers false instead.
    EXPECT_THROW(SqlQueryService::instance().isPresent(), LocalServiceNotPresentException);
    fakeMono("exit 0");
    QFile::remove(connector);
    EXPECT_FALSE(SqlQueryService::instance().isPresent());
    // require() still answers true although the service is not present.
    EXPECT_TRUE(LocalServices::require({LocalService::sqlQuery}));
    EXPECT_EQ(toString(SqlApplicationPorts::example), "SqlApplicationPorts.example");
    EXPECT_EQ(port(SqlApplicationPorts::example), 10980);
}

// The report may come in pieces. A connector that reports the conflict and runs on is stopped at
// the end of the start wait; one that ends after its report is an address conflict too.
TEST_F(SqlQueryServiceTest, BusyAddressDuringTheStartWaitAnswersMinusOne)
{
    auto &sql = SqlQueryService::instance();
    int n = 0;
    // Two endings after the report: keep running, or exit with a status.
    for (const QByteArray &then : {QByteArray("exec /bin/sleep 30"), QByteArray("exit 134")}) {
        SCOPED_TRACE(then.toStdString());
        // A fresh pipe each round, since mkfifo fails on a path that already exists.
        const QString go = pipe(QStringLiteral("go%1").arg(++n));
        out.clear();
        logged.clear();
        // The conflict text is split over two writes with a pause on the pipe between them, so the
        // service must join the pieces before it can match.
        fakeMono("printf 'Unhandled Exception: Address alr'\n"
                 "read go < '" + go.toUtf8() + "'\n"
                 "echo 'eady in use'\n" + then);
        ASSERT_TRUE(sql.isPresent());
        auto started = sql.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return echoed().contains("Address alr"); }, kWaitLimitMs));
        ASSERT_TRUE(release(go));
        ASSERT_TRUE(QTest::qWaitFor([&] { return echoed().contains("eady in use"); }, kWaitLimitMs));
        if (n == 1) {
            EXPECT_GT(sql.processId(), 0) << "held until the wait ends";
        }
        endStartWait();
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, kWaitLimitMs));

        // Both endings give -1, and processId() is cleared as well.
        EXPECT_EQ(started.result(), -1);
        EXPECT_EQ(sql.processId(), -1);
        ASSERT_TRUE(sql.failure());
        EXPECT_EQ(sql.failure()->kind, SqlConnectorFailure::Kind::addressInUse);
        EXPECT_FALSE(sql.failure()->afterStart);
        EXPECT_TRUE(told.empty()) << "start() itself answers a failure during the wait";
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged[0].endsWith("reported an address conflict during its start; it is stopped"))
            << logged[0].toStdString();
        EXPECT_TRUE(sql.stop().isFinished());  // nothing held: at once
    }
}

TEST_F(SqlQueryServiceTest, RunningConnectorIsHeldEchoedAndStopped)
{
    // On TERM the script writes a marker file and exits, which shows that the stop reached the
    // process.
    fakeMono("trap 'echo stopped > \"" + folder("conn").toUtf8() + "/terminated\"; exit 0' TERM\n"
             "echo \"listening $1 $2\"\n"
             "while :; do /bin/sleep 0.05; done");
    const qint64 pid = startUntil("listening");
    EXPECT_GT(pid, 0);
    auto &sql = SqlQueryService::instance();
    EXPECT_EQ(sql.processId(), pid);
    // mono receives the connector's path and port 10980 as its arguments.
    EXPECT_EQ(echoed(), "listening " + connector + " 10980\n");

    auto stopped = sql.stop();
    // processId() is already -1 right after stop(), before the stop has finished.
    EXPECT_EQ(sql.processId(), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.isFinished(); }, kWaitLimitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder("conn") + "/terminated"); }, kWaitLimitMs));
    EXPECT_FALSE(sql.failure()) << "a stop is no failure";
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(logged.isEmpty());
}

// After start() has answered with the id, a conflict report or the connector's end is a failure:
// logged, told to the listeners, and the connector is let go.
TEST_F(SqlQueryServiceTest, AFailureAfterTheStartIsToldLoggedAndLetGo)
{
    struct Case {
        QByteArray then;
        SqlConnectorFailure::Kind kind;
        QString log;
    };
    // Cases: a socket exception report while the connector runs on, a clean exit, a failing exit,
    // and a kill by signal. Each has its own log text.
    const Case cases[] = {
        {"echo 'Unhandled Exception: System.Net.Sockets.SocketException (98)'; exec /bin/sleep 30",
         SqlConnectorFailure::Kind::addressInUse, "reported an address conflict after its start; it is stopped"},
        {"exit 0", SqlConnectorFailure::Kind::ended, "ended after its start (exit code 0)"},
        {"exit 3", SqlConnectorFailure::Kind::ended, "ended after its start (exit code 3)"},
        {"kill -KILL $$", SqlConnectorFailure::Kind::ended, "ended after its start (it crashed or was killed)"},
    };
    auto &sql = SqlQueryService::instance();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.then.toStdString());
        const QString go = pipe(QStringLiteral("go%1").arg(++n));
        out.clear();
        logged.clear();
        told.clear();
        // It prints "listening" so that start() answers its id, then waits on the pipe until the
        // test lets the failing step run.
        fakeMono("echo listening; read go < '" + go.toUtf8() + "'\n" + c.then);
        const qint64 pid = startUntil("listening");
        ASSERT_GT(pid, 0);
        EXPECT_FALSE(sql.failure());

        ASSERT_TRUE(release(go));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, kWaitLimitMs));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, c.kind);
        EXPECT_TRUE(told[0].afterStart);
        EXPECT_EQ(told[0].message, sql.failure()->message);
        EXPECT_EQ(sql.processId(), -1);
        ASSERT_EQ(logged.size(), 1);
        // The log line names the process id before the case's text.
        EXPECT_EQ(logged[0], QStringLiteral("SQL connector (process %1) %2").arg(pid).arg(c.log));
        // Gone, also the one that reported the conflict and would have run on; its end, which
        // comes after the stop, is no second failure.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }, kWaitLimitMs));
        // Still a single failure: the end that follows the service's own stop is not told again.
        EXPECT_EQ(told.size(), 1u);
    }
}

TEST_F(SqlQueryServiceTest, ConnectorThatEndsDuringTheStartWaitAnswersMinusOne)
{
    fakeMono("echo 'cannot open database' >&2; exit 3");
    auto &sql = SqlQueryService::instance();
    ASSERT_TRUE(sql.isPresent());
    auto started = sql.start();
    // The connector ends inside the wait; the failure is recorded at once, but start() answers
    // only when the wait ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sql.failure().has_value(); }, kWaitLimitMs));
    EXPECT_EQ(sql.processId(), -1);
    EXPECT_FALSE(started.isFinished()) << "answered at the end of the wait";
    endStartWait();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, kWaitLimitMs));
    EXPECT_EQ(started.result(), -1);
    EXPECT_EQ(sql.failure()->kind, SqlConnectorFailure::Kind::ended);
    EXPECT_FALSE(sql.failure()->afterStart);
    EXPECT_TRUE(echoed().contains("cannot open database"));
    EXPECT_TRUE(told.empty());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].endsWith("ended during its start (exit code 3)")) << logged[0].toStdString();
}

TEST_F(SqlQueryServiceTest, ConnectorThatCannotStartAnswersMinusOne)
{
    fakeMono("exit 0");
    auto &sql = SqlQueryService::instance();
    ASSERT_TRUE(sql.isPresent());
    // Removing mono after isPresent() makes the launch itself fail.
    QFile::remove(sql.monoPath());
    auto started = sql.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, kWaitLimitMs));
    EXPECT_EQ(started.result(), -1);
    EXPECT_EQ(sql.processId(), -1);
    ASSERT_TRUE(sql.failure());
    EXPECT_EQ(sql.failure()->kind, SqlConnectorFailure::Kind::notStarted);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith("SQL connector could not be started: ")) << logged[0].toStdString();
}

TEST_F(SqlQueryServiceTest, StopDuringTheStartWaitAnswersMinusOneWithoutAFailure)
{
    fakeMono("exec /bin/sleep 30");
    auto &sql = SqlQueryService::instance();
    ASSERT_TRUE(sql.isPresent());
    auto started = sql.start();
    // A stop inside the start wait makes start() answer -1 without recording any failure.
    auto stopped = sql.stop();
    endStartWait();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished() && stopped.isFinished(); }, kWaitLimitMs));
    EXPECT_EQ(started.result(), -1);
    EXPECT_FALSE(sql.failure());
}

TEST_F(SqlQueryServiceTest, MalformedOutputIsReplacedAndSplitSequencesJoin)
{
    // "é" split over two reads (the fake waits on the pipe in between), then a byte that is never
    // UTF-8, then a sequence cut off at the end.
    const QString go = pipe("go");
    fakeMono("printf 'caf\\303'; read go < '" + go.toUtf8() + "'\n"
             "printf '\\251 \\377 ok\\n'; printf '\\342\\202' >&2\n"
             "exec /bin/sleep 30");
    auto &sql = SqlQueryService::instance();
    ASSERT_TRUE(sql.isPresent());
    sql.start();
    // Only "caf" is expected before the release, because the dangling lead byte is held back
    // rather than replaced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return echoed() == "caf"; }, kWaitLimitMs)) << echoed().toStdString();
    ASSERT_TRUE(release(go));
    // After the release the held byte joins its continuation, the stray byte becomes one
    // replacement character, and the line is complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return echoed() == QString::fromUtf8("café \xEF\xBF\xBD ok\n"); }, kWaitLimitMs))
        << echoed().toStdString();
    auto stopped = sql.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.isFinished(); }, kWaitLimitMs));
    // The truncated sequence on standard error is replaced only when the stream ends at the stop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return echoed().endsWith(QChar::ReplacementCharacter); }, kWaitLimitMs));
}
