/*
 * Tests how the entry point turns command-line arguments into a configuration and a start
 * decision, logs the endpoints, and asks the back end for its API level. The fixture resets the
 * service locator, registers a user model, opens the "Main" logger to every level and gathers its
 * messages into lines through a listener. TearDown undoes each of these, so later tests see an
 * empty locator and the logger's own level. The API-level tests start a KorvelSim, register a
 * configuration that points at it, and use its faults to make the request fail, hang or find no
 * server.
 */
#include "korvel_sim.h"

#include "../wait_limit.h"

#include "app/program/entry_point.h"
#include "backend/config/configuration.h"
#include "backend/users/zd_user_model.h"
#include "foundation/logging/logger.h"
#include "foundation/platform/service_locator.h"

#include "zd_build_config.h"

#include <gtest/gtest.h>

namespace {

// The "Main" logger's records, with a user model registered as the entry point registers it.
class EntryPointTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Reset first, so that no singleton from an earlier test survives into this one.
        ServiceLocator::instance().reset();
        ServiceLocator::instance().registerSingleton<ZDUserModel>(std::make_shared<ZDUserModel>());
        EntryPoint::logger().setLevel(LogLevel::ALL);
        // The listener's id is kept so that TearDown can remove it; records of other loggers are
        // dropped.
        m_listener = Logger::addListener([this](const LogRecord &r) {
            if (r.loggerName == "Main")
                lines << r.message;
        });
    }
    void TearDown() override
    {
        Logger::removeListener(m_listener);
        EntryPoint::logger().setLevel(std::nullopt);
        ServiceLocator::instance().reset();
    }

    QStringList lines;

private:
    int m_listener = 0;
};

TEST_F(EntryPointTest, TheCommandLineDecidesTheAddressesAndWhetherTheProgramGoesOn)
{
    struct Case {
        QStringList arguments;
        QString restUrl;
        QString socketUrl;
        std::optional<int> exitCode;
    };
    const QString x = "http://127.0.0.1:8085";
    const QString y = "ws://127.0.0.1:8086/stomp";
    // No arguments give the production addresses, while any argument switches both defaults to the
    // test ones, and only the option given overrides its own. The socket URL always gains a
    // trailing "?". An empty exitCode means the program goes on.
    const std::vector<Case> cases{
        {{}, ZD_REST_PRODUCTION, ZD_SOCKET_PRODUCTION "?", std::nullopt},
        {{"--rest=" + x}, x, ZD_SOCKET_TEST "?", std::nullopt},
        {{"-r", x}, x, ZD_SOCKET_TEST "?", std::nullopt},
        {{"--help", "-s", y}, ZD_REST_TEST, y + "?", 0},
        {{"--bogus"}, ZD_REST_TEST, ZD_SOCKET_TEST "?", EntryPoint::rejectedCommandLineExitCode},
        {{"--rest"}, ZD_REST_TEST, ZD_SOCKET_TEST "?", EntryPoint::rejectedCommandLineExitCode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        lines.clear();
        Configuration configuration;
        const StartDecision decision = EntryPoint::initCommandLineArguments(configuration, c.arguments);
        EXPECT_EQ(decision.exitCode, c.exitCode);
        EXPECT_EQ(configuration.restUrl(), c.restUrl);
        EXPECT_EQ(configuration.socketUrl(), c.socketUrl);
        ASSERT_FALSE(lines.isEmpty());
        // The first "Main" line echoes the arguments, joined by ", ", for every case, including
        // rejected ones.
        EXPECT_EQ(lines[0], "ARGS: [" + c.arguments.join(", ") + "]");

        // Comparing the optional with 0 matches only help, because an empty optional is not equal
        // to 0; the next branch takes any other set code.
        if (c.exitCode == 0) {  // help: the usage on the standard output, and logged
            EXPECT_TRUE(decision.standardOutput.contains("-r, --rest <rest>"));
            EXPECT_TRUE(decision.standardError.isEmpty());
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[1], "Usage:\n" + decision.standardOutput + "\n\n");
        } else if (c.exitCode) {  // rejected: why, and the usage, on the error stream
            EXPECT_TRUE(decision.standardOutput.isEmpty());
            EXPECT_TRUE(decision.standardError.startsWith(c.arguments[0] == "--bogus" ? "Unknown option 'bogus'."
                                                                                       : "Missing value after '--rest'."))
                << decision.standardError.toStdString();
            EXPECT_TRUE(decision.standardError.contains("-s, --socket <socket>"));
        } else {
            EXPECT_TRUE(decision.standardOutput.isEmpty());
            EXPECT_TRUE(decision.standardError.isEmpty());
        }
    }
}

TEST_F(EntryPointTest, TheEndpointLinesArePaddedToTwenty)
{
    Configuration configuration;
    EntryPoint::initCommandLineArguments(configuration, {"--rest=http://127.0.0.1:8085", "-s", "ws://127.0.0.1:8086/stomp"});
    ServiceLocator::instance().get<ZDUserModel>()->setSessionId("secret-session");
    lines.clear();
    EntryPoint::logEndpoints(configuration);
    // Each label is padded to 20 columns, so "restUrl:" (8 characters) is followed by 12 spaces.
    // The session id set above appears in none of the lines.
    EXPECT_EQ(lines, (QStringList{
                         "mutable data store: true",
                         "restUrl:            http://127.0.0.1:8085",
                         "socketUrl:          ws://127.0.0.1:8086/stomp?",
                         "useRestForSocket:   false",
                         "folder:             configuration",
                         "rootCustomer:       Oskeldam",
                         "servername:         127.0.0.1",
                     }));
}

TEST_F(EntryPointTest, TheApiLevelIsLoggedAndAFailureOrASilentBackEndDoesNotStopTheStart)
{
    KorvelSim sim;
    sim.setApiLevel("3.2.1");
    sim.start();
    auto configuration = std::make_shared<Configuration>();
    configuration->setResults(CommandLineResults::parse({"--rest=" + QString::fromStdString(sim.baseUrl())}));
    ServiceLocator::instance().registerSingleton<IConfiguration>(configuration);

    EntryPoint::logApiLevel(kWaitLimit);
    EXPECT_EQ(lines, (QStringList{"Client API Level:   1", "Server API Level:   3.2.1"}));

    // An error answer is no failure: its body is the level.
    lines.clear();
    // The error reply's body is logged as the level, which is why the line starts with "{".
    sim.setFault("api/version", SimFault::errorReply());
    EntryPoint::logApiLevel(kWaitLimit);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("Server API Level:   {")) << lines[1].toStdString();

    lines.clear();
    // The stand-in holds the request until it is released below: only the wait's bound ends it.
    sim.setFault("api/version", SimFault::hold());
    // The held request gets no answer, so the 300 ms bound alone ends the wait; releaseHeld
    // afterwards frees the KorvelSim's held request.
    EntryPoint::logApiLevel(std::chrono::milliseconds(300));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "Server API Level:   Timeout was reached");
    sim.releaseHeld();

    lines.clear();
    // With the server stopped, the call without a limit fails at once with a connection error
    // rather than waiting.
    sim.stop();
    EntryPoint::logApiLevel();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "Server API Level:   Couldn't connect to server");
}

TEST_F(EntryPointTest, TheCallersOwnWorkRunsWhileTheApiLevelIsAskedFor)
{
    KorvelSim sim;
    sim.setApiLevel("3.2.1");
    sim.setFault("api/version", SimFault::hold());
    sim.start();
    auto configuration = std::make_shared<Configuration>();
    configuration->setResults(CommandLineResults::parse({"--rest=" + QString::fromStdString(sim.baseUrl())}));
    ServiceLocator::instance().registerSingleton<IConfiguration>(configuration);

    // The work answers the request that the stand-in holds: it could not, had the request been
    // sent before it or after it.
    bool requestSeen = false;
    // The callback runs while the request is in flight: waitForHeld returns true once one request
    // is held, and releasing it lets logApiLevel log "3.2.1".
    EntryPoint::logApiLevel(kWaitLimit, [&] {
        requestSeen = sim.waitForHeld(1, kWaitLimit);
        sim.releaseHeld();
    });
    EXPECT_TRUE(requestSeen);
    EXPECT_EQ(lines, (QStringList{"Client API Level:   1", "Server API Level:   3.2.1"}));
}

TEST_F(EntryPointTest, WithoutAConfigurationTheApiLevelIsNotAskedForAndTheStartGoesOn)
{
    // No IConfiguration is registered in this test, so no request is made and the server line
    // names the missing configuration.
    EntryPoint::logApiLevel(kWaitLimit);
    EXPECT_EQ(lines, (QStringList{"Client API Level:   1", "Server API Level:   No back-end configuration"}));
}

}  // namespace
