/*
 * Tests for the brew and CPU architecture services, run against fake shell tools in the fixture's
 * folders. Brew is looked for in its own folder before the PATH. It counts as outdated when its
 * outdated run prints more than one non-empty line, and a run cut off by the tool time-out answers
 * false with a warning. The architecture service keeps a decided answer and asks uname again while
 * the answer is unknown. Every tool run is echoed on the caught standard output.
 */
#include "fake_tools.h"

#include "local_services/brew_service.h"
#include "local_services/cpu_architecture_service.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_services.h"

#include "foundation/logging/logger.h"

#include <QFile>

using BrewServiceTest = FakeToolsTest;

TEST_F(BrewServiceTest, AbsentBrewAnswersFalseQuietly)
{
    auto &brew = BrewService::instance();
    EXPECT_FALSE(brew.isPresent());
    EXPECT_FALSE(brew.isPresent());
    // require() answers true even when brew is absent, and neither stream receives anything.
    EXPECT_TRUE(LocalServices::require({LocalService::brew}));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.isEmpty());
}

TEST_F(BrewServiceTest, FoundInItsFolderOrOnThePath)
{
    // Only the copy on the PATH exists at first.
    const QString onPath = tool("path", "brew", "exit 0");
    EXPECT_TRUE(BrewService::instance().isPresent());
    EXPECT_EQ(BrewService::instance().path(), onPath);

    // Reset so the service looks again; with both copies present, the one in brew's own folder
    // wins.
    AbstractService::resetAllForTesting();
    const QString own = tool("brew", "brew", "exit 0");
    EXPECT_TRUE(BrewService::instance().isPresent());
    EXPECT_EQ(BrewService::instance().path(), own);
}

TEST_F(BrewServiceTest, MoreThanOneOutdatedLineCountsAsOutdated)
{
    // Outdated means more than one non-empty line: "git" and "wget" make two, while blank lines
    // around a single "git" still leave one.
    const struct {
        const char *script;
        bool outdated;
    } cases[] = {
        {"printf 'git\\nwget\\n'", true},
        {"printf 'git\\n'", false},
        {"printf 'git'", false},
        {"", false},
        {"printf '\\n\\ngit\\n\\n'", false},  // empty lines do not count
        {"printf 'git\\nwget\\n'; echo 'Warning: something' >&2; exit 1", true},  // exit code not looked at
    };
    const QString path = folder("brew") + "/brew";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        tool("brew", "brew", c.script);
        out.clear();
        ASSERT_TRUE(BrewService::instance().isPresent());
        EXPECT_EQ(BrewService::instance().hasOutdatedFormulae(), c.outdated);
        // Each run echoes its command line wrapped in the yellow ANSI colour code and the reset
        // code.
        EXPECT_EQ(out, QStringList{"\x1b[33m[PROCESS] " + path + " outdated\x1b[0m"});
    }
}

TEST_F(BrewServiceTest, HungBrewDoesNotHoldTheCallerLong)
{
    // A short time-out, so the hung script is abandoned after 300 ms; the expected warning quotes
    // that value.
    LocalToolEnvironment::current().toolTimeout = std::chrono::milliseconds(300);
    // It sleeps far longer than the test may run: only the time-out can end the wait.
    tool("brew", "brew", "printf 'a\\nb\\n'; exec /bin/sleep 600");
    ASSERT_TRUE(BrewService::instance().isPresent());
    QStringList warnings;
    const int listener = Logger::addListener([&](const LogRecord &r) {
        if (r.loggerName == "BrewService")
            warnings << r.message;
    });
    // The two lines printed before the hang do not count, because a timed-out run answers false.
    EXPECT_FALSE(BrewService::instance().hasOutdatedFormulae());
    Logger::removeListener(listener);
    EXPECT_EQ(warnings, QStringList{"brew outdated did not finish within 300 ms"});
}

using CpuArchitectureTest = FakeToolsTest;

TEST_F(CpuArchitectureTest, ReadsTheArchitectureOnceDecided)
{
    // The script appends a line to a file beside itself on each run, so the number of runs can be
    // read back.
    const QString uname = tool("fixed", "uname", "echo run >> \"$0.runs\"; echo arm64");
    auto &cpu = CpuArchitectureService::instance();
    ASSERT_TRUE(cpu.isPresent());
    EXPECT_EQ(cpu.getCpuArchitecture(), CpuArchitecture::arm64);
    EXPECT_EQ(cpu.getCpuArchitecture(), CpuArchitecture::arm64);
    // A single echoed command for two calls shows that the decided answer is not asked for again.
    EXPECT_EQ(out, QStringList{"\x1b[33m[PROCESS] " + uname + " -m\x1b[0m"});
    QFile runs(uname + ".runs");
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
    EXPECT_EQ(runs.readAll(), "run\n");
    EXPECT_EQ(toString(CpuArchitecture::arm64), "CpuArchitecture.arm64");
}

// "x64-based PC" also maps to x86_64. An unhandled text is reported on standard error, and a
// failing exit gives unknown with no message. Bytes that are not UTF-8 appear in the message
// decoded with the local 8-bit codec.
TEST_F(CpuArchitectureTest, RecognisesEachForm)
{
    const struct {
        const char *script;
        CpuArchitecture expected;
        QStringList errors;
    } cases[] = {
        {"echo x86_64", CpuArchitecture::x86_64, {}},
        {"echo 'x64-based PC'", CpuArchitecture::x86_64, {}},
        {"echo i386", CpuArchitecture::unknown, {"Unhandled CPU architecture: i386\n"}},
        {"echo arm64; exit 2", CpuArchitecture::unknown, {}},  // a failed uname says nothing
        {"printf '\\377\\376'", CpuArchitecture::unknown, {QString("Unhandled CPU architecture: ")
                                                           + QString::fromLocal8Bit("\xff\xfe")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        // Reset every round, since a decided architecture would not be asked again.
        AbstractService::resetAllForTesting();
        err.clear();
        tool("fixed", "uname", c.script);
        auto &cpu = CpuArchitectureService::instance();
        ASSERT_TRUE(cpu.isPresent());
        EXPECT_EQ(cpu.getCpuArchitecture(), c.expected);
        EXPECT_EQ(err, c.errors);
    }
}

TEST_F(CpuArchitectureTest, UndecidedArchitectureIsAskedAgain)
{
    const QString uname = tool("fixed", "uname", "echo i386");
    auto &cpu = CpuArchitectureService::instance();
    ASSERT_TRUE(cpu.isPresent());
    EXPECT_EQ(cpu.getCpuArchitecture(), CpuArchitecture::unknown);
    tool("fixed", "uname", "echo arm64");
    EXPECT_EQ(cpu.getCpuArchitecture(), CpuArchitecture::arm64);
    // Two echoed runs: the unknown answer was not kept.
    EXPECT_EQ(out.size(), 2);
}

TEST_F(CpuArchitectureTest, HungUnameLeavesItUnknown)
{
    // uname hangs well past the time-out, so the answer stays unknown.
    LocalToolEnvironment::current().toolTimeout = std::chrono::milliseconds(300);
    tool("fixed", "uname", "exec /bin/sleep 30");
    auto &cpu = CpuArchitectureService::instance();
    ASSERT_TRUE(cpu.isPresent());
    EXPECT_EQ(cpu.getCpuArchitecture(), CpuArchitecture::unknown);
}
