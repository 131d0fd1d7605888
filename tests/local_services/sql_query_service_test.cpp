#include "fake_tools.h"

#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_services.h"
#include "local_services/sql_application_ports.h"
#include "local_services/sql_query_service.h"

#include <QFile>
#include <QTest>

class SqlQueryServiceTest : public FakeToolsTest {
protected:
    void SetUp() override
    {
        FakeToolsTest::SetUp();
        connector = folder("conn") + "/bin/macos/Tolvaring.exe";
        QDir().mkpath(folder("conn") + "/bin/macos");
        QFile f(connector);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        LocalToolEnvironment::current().environment.insert("SQL_CONNECTOR", folder("conn") + "/");
    }

    void TearDown() override
    {
        auto stopped = SqlQueryService::instance().stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return stopped.isFinished(); }, 5000));
        FakeToolsTest::TearDown();
    }

    // A fake mono: the script gets the connector's path and the port as its arguments.
    void fakeMono(const QByteArray &body) { tool("mono", "mono", body); }

    qint64 startAndWait()
    {
        auto &sql = SqlQueryService::instance();
        EXPECT_TRUE(sql.isPresent());
        auto started = sql.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, 10000));
        return started.result();
    }

    QString echoed() const { return out.join(QString()); }

    QString connector;
};

TEST_F(SqlQueryServiceTest, ConnectorFolderCandidates)
{
    auto &env = LocalToolEnvironment::current();
    EXPECT_EQ(SqlQueryService::findBinFolder(), folder("conn"));

    env.environment.insert("SQL_CONNECTOR", "/opt/conn/");
    EXPECT_EQ(SqlQueryService::findBinFolder() + "/bin/macos/Tolvaring.exe", "/opt/conn/bin/macos/Tolvaring.exe");

    env.environment.remove("SQL_CONNECTOR");
    EXPECT_EQ(SqlQueryService::findBinFolder(), ".");

    // Beside the program in its asset folder, or inside the application bundle.
    QDir().mkpath(folder("exe") + "/../Frameworks/App.framework/Resources/assets/packages/sql_connector");
    EXPECT_EQ(SqlQueryService::findBinFolder(), folder("exe") + "/../Frameworks/App.framework/Resources/assets/packages/sql_connector");
    QDir().mkpath(folder("exe") + "/data/assets/packages/sql_connector/");
    EXPECT_EQ(SqlQueryService::findBinFolder(), folder("exe") + "/data/assets/packages/sql_connector");
}

TEST_F(SqlQueryServiceTest, MonoMissingGivesItsHintConnectorMissingAnswersFalse)
{
    EXPECT_THROW(SqlQueryService::instance().isPresent(), LocalServiceNotPresentException);
    fakeMono("exit 0");
    QFile::remove(connector);
    EXPECT_FALSE(SqlQueryService::instance().isPresent());
    EXPECT_TRUE(LocalServices::require({LocalService::sqlQuery}));
    EXPECT_EQ(toString(SqlApplicationPorts::example), "SqlApplicationPorts.example");
    EXPECT_EQ(port(SqlApplicationPorts::example), 10980);
}

TEST_F(SqlQueryServiceTest, BusyAddressStopsTheConnector)
{
    fakeMono("echo 'Unhandled Exception: System.Net.Sockets.SocketException (98): Address already in use'\n"
             "exec /bin/sleep 30");
    EXPECT_EQ(startAndWait(), -1);
    EXPECT_EQ(SqlQueryService::instance().processId(), -1);
    EXPECT_TRUE(echoed().contains("Address already in use"));
    EXPECT_TRUE(SqlQueryService::instance().stop().isFinished());  // nothing held: at once
}

TEST_F(SqlQueryServiceTest, RunningConnectorIsHeldEchoedAndStopped)
{
    fakeMono("trap 'echo stopped > \"" + folder("conn").toUtf8() + "/terminated\"; exit 0' TERM\n"
             "echo \"listening $1 $2\"\n"
             "while :; do /bin/sleep 0.05; done");
    const qint64 pid = startAndWait();
    EXPECT_GT(pid, 0);
    EXPECT_EQ(SqlQueryService::instance().processId(), pid);
    EXPECT_EQ(echoed(), "listening " + connector + " 10980\n");

    auto stopped = SqlQueryService::instance().stop();
    EXPECT_EQ(SqlQueryService::instance().processId(), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.isFinished(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder("conn") + "/terminated"); }, 5000));
}

TEST_F(SqlQueryServiceTest, LateConflictIsOnlyEchoed)
{
    fakeMono("/bin/sleep 0.8; echo 'Address already in use'; exec /bin/sleep 30");
    const qint64 pid = startAndWait();
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return echoed().contains("Address already in use"); }, 5000));
    EXPECT_EQ(SqlQueryService::instance().processId(), pid);
}

TEST_F(SqlQueryServiceTest, ConnectorThatExitsAtOnceAnswersMinusOne)
{
    fakeMono("echo 'cannot open database' >&2; exit 3");
    EXPECT_EQ(startAndWait(), -1);
    EXPECT_EQ(SqlQueryService::instance().processId(), -1);
    EXPECT_TRUE(echoed().contains("cannot open database"));
}

TEST_F(SqlQueryServiceTest, ConnectorThatCannotStartAnswersMinusOne)
{
    fakeMono("exit 0");
    auto &sql = SqlQueryService::instance();
    ASSERT_TRUE(sql.isPresent());
    QFile::remove(sql.monoPath());
    auto started = sql.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, 5000));
    EXPECT_EQ(started.result(), -1);
    EXPECT_EQ(sql.processId(), -1);
}

TEST_F(SqlQueryServiceTest, StopDuringTheStartWaitAnswersMinusOne)
{
    fakeMono("exec /bin/sleep 30");
    auto &sql = SqlQueryService::instance();
    ASSERT_TRUE(sql.isPresent());
    auto started = sql.start();
    auto stopped = sql.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished() && stopped.isFinished(); }, 5000));
    EXPECT_EQ(started.result(), -1);
}

TEST_F(SqlQueryServiceTest, MalformedOutputIsReplacedAndSplitSequencesJoin)
{
    // "é" split over two writes, then a byte that is never UTF-8, then a sequence cut off at the end.
    fakeMono("printf 'caf\\303'; /bin/sleep 0.2; printf '\\251 \\377 ok\\n'; /bin/sleep 0.1; printf '\\342\\202' >&2\n"
             "exec /bin/sleep 30");
    EXPECT_GT(startAndWait(), 0);
    EXPECT_EQ(echoed(), QString::fromUtf8("café \xEF\xBF\xBD ok\n"));
    auto stopped = SqlQueryService::instance().stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.isFinished(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return echoed().endsWith(QChar::ReplacementCharacter); }, 5000));
}
