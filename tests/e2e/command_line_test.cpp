// The command line of the program: what the real program prints and ends with for "--help" and a
// rejected command line, and the addresses that a command line which goes on leaves in the
// configuration of the started program.
#include "program_harness.h"

#include "zd_build_config.h"

#include <QProcess>

namespace {

// exitCode stays -1 unless the program ended normally, so a crash can never match an expected
// code.
struct Ended {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Runs the built program ZD_PROGRAM as a separate process and waits up to 60 seconds for it. Both
// output streams are decoded with the local 8-bit encoding.
Ended runProgram(const QStringList &arguments)
{
    QProcess program;
    program.start(QStringLiteral(ZD_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(60000));
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

TEST(CommandLineTest, HelpPrintsTheUsageAndARejectedCommandLineSaysWhyBeforeAnyWindow)
{
    // These lines are expected in stdout for --help and in stderr for every rejected command line.
    const QString usageLines[] = {"Usage: ", "  --help                 Display help",
                                  "  -r, --rest <rest>      url for rest web-service calls",
                                  "  -s, --socket <socket>  url for socket connection"};

    // --help takes effect even alongside a valid -s. It exits 0 and prints the usage on stdout
    // only.
    const Ended help = runProgram({"--help", "-s", "ws://127.0.0.1:8086/stomp"});
    EXPECT_EQ(help.exitCode, 0);
    for (const QString &line : usageLines)
        EXPECT_TRUE(help.standardOutput.contains(line)) << help.standardOutput.toStdString();
    EXPECT_FALSE(help.standardError.contains("Usage:")) << help.standardError.toStdString();

    struct Case {
        QStringList arguments;
        QString why;
    };
    // Every rejected case exits 64 with nothing on stdout. The third case shows that a valid -r
    // before an unknown -x does not save the command line.
    for (const Case &c : {Case{{"--bogus"}, "Unknown option 'bogus'."},
                          Case{{"--rest"}, "Missing value after '--rest'."},
                          Case{{"-r", "http://127.0.0.1:1", "-x"}, "Unknown option 'x'."}}) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Ended rejected = runProgram(c.arguments);
        EXPECT_EQ(rejected.exitCode, 64);
        EXPECT_TRUE(rejected.standardOutput.isEmpty()) << rejected.standardOutput.toStdString();
        // The reason comes first, then a blank line, then the usage text.
        EXPECT_TRUE(rejected.standardError.contains(c.why + "\n\nUsage: ")) << rejected.standardError.toStdString();
        for (const QString &line : usageLines)
            EXPECT_TRUE(rejected.standardError.contains(line));
    }
}

class StartedProgramTest : public ProgramTest {};

TEST_F(StartedProgramTest, ACommandLineThatGoesOnSetsTheAddressesAndOpensTheWindow)
{
    std::string skip;
    // The test is skipped, with the reason, when PrivateSessionBus cannot be started.
    if (!PrivateSessionBus::start(PrivateSessionBus::Kind::NoBus, &skip))
        GTEST_SKIP() << skip;
    const QString x = restUrl();
    struct Case {
        QStringList arguments;
        QString restUrl;
        QString socketUrl;
    };
    // With no arguments, both addresses are the production ones. Giving a rest address in either
    // form switches the socket to the test socket. Both expected socket addresses end in "?".
    const std::vector<Case> cases{
        {{}, ZD_REST_PRODUCTION, ZD_SOCKET_PRODUCTION "?"},
        {{"--rest=" + x}, x, ZD_SOCKET_TEST "?"},
        {{"-r", x}, x, ZD_SOCKET_TEST "?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        NorvoOrderLimitsProgramEnvironment e = environment();
        e.apiLevelWait = std::chrono::milliseconds(300);  // the production host is a placeholder
        program = std::make_unique<NorvoOrderLimitsProgram>(e);
        // start returns nullopt when the command line is accepted.
        EXPECT_EQ(program->start(c.arguments), std::nullopt);
        const auto configuration = ServiceLocator::instance().get<IConfiguration>();
        // The configuration in the service locator is the program's own object, not a copy.
        EXPECT_EQ(configuration.get(), program->configuration().get());
        EXPECT_EQ(configuration->restUrl(), c.restUrl);
        EXPECT_EQ(configuration->socketUrl(), c.socketUrl);
        ASSERT_NE(program->window(), nullptr);
        EXPECT_TRUE(program->window()->isVisible());
        EXPECT_EQ(program->window()->windowTitle(), "NORVO - order limits (Korvel 3.0)");
        // The program is destroyed and queued work settled before the locator is reset, so the
        // next case starts from an empty locator.
        program.reset();
        settle();
        ServiceLocator::instance().reset();
    }
}

}  // namespace
