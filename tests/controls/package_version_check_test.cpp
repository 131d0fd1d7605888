/*
 * Drives the package version check against a simulated package server. Each test sets canned
 * replies and builds a check from an Environment whose callbacks read the fixture's login and
 * installer type. It then schedules the check with a running build version and advances fake
 * timers past the 5000 ms start delay. The check asks for the package information, sends a usage
 * record, compares versions and may ask for the installer before it offers a download and emits
 * checkEnded. Assertions read the server's journal of requests, the downloadOffered signal and the
 * debug lines caught by a message handler installed for each test; the failure cases expect
 * exactly one such line.
 */
#include "../foundation/fake_timers.h"
#include "test_support.h"

#include "controls/packages/zd_package_server_paths.h"
#include "controls/packages/zd_package_version_check.h"

#include "manifest/zd_manifest.h"

#include "korvel_sim.h"
#include "../wait_limit.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using Reply = PackageServerSim::Reply;

namespace {

// Debug messages of the running test. SetUp clears it, and tests that count failure reports clear
// it again before the check they measure.
QStringList g_debugLines;

// Keeps only debug-level messages for assertions and sends every other type to stderr, so warnings
// stay visible.
void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        g_debugLines << message;
    else
        fprintf(stderr, "%s\n", qPrintable(message));
}

// Builds the package information body the server answers with. The version sits under
// latest.tessary, so info("1.5.0") is a reply whose latest version is 1.5.0.
std::string info(const std::string &version, const std::string &name = "norvo_order_limits",
                 const std::string &description = "Norvo order limits")
{
    return R"({"latest":{"tessary":{"name":")" + name + R"(","version":")" + version + R"(","description":")"
           + description + R"("}}})";
}

class PackageCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.start();
        g_debugLines.clear();
        // Installed after the clear, so no message from an earlier test is counted; the previous
        // handler is kept for TearDown.
        m_previousHandler = qInstallMessageHandler(collectDebug);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the handler is restored first, then the server stops.
        qInstallMessageHandler(m_previousHandler);
        sim.stop();
    }

    ZDPackageVersionCheck::Environment environment(const QString &base = QString())
    {
        ZDPackageVersionCheck::Environment env;
        // An empty base means the simulator's own address. A given base lets a test point the
        // check at a port nobody listens on.
        const QString address = base.isEmpty() ? QString::fromStdString(sim.baseUrl()) : base;
        env.baseUrl = [address] { return address; };
        // The lambdas capture this rather than the values, so a change to login or installerType
        // reaches every check built afterwards.
        env.loginName = [this] { return login; };
        env.hostName = [] { return QStringLiteral("pc-7"); };
        env.installerType = [this] { return installerType; };
        env.platform = QStringLiteral("linux");
        // Timers come from the fake clock, so the check's start delay passes only when a test
        // calls advanceTo.
        env.startTimer = timers.starter();
        return env;
    }

    static ZDBuildVersion record(const QString &version)
    {
        // The running version is given as "Version x"; the record paths in the tests show it sent
        // as the bare x.
        return ZDBuildVersion{"norvo_order_limits", "Build 2024-01-02 - 13:14:15", "Revision 7", "Version " + version};
    }

    // Runs one check for the running version to its end; true when it ended.
    bool runCheck(ZDPackageVersionCheck &check, const QString &running)
    {
        // The spy is attached before the check is scheduled, so no checkEnded emitted while the
        // timers advance is missed.
        QSignalSpy ended(&check, &ZDPackageVersionCheck::checkEnded);
        check.schedule([running] { return record(running); });
        // 5000 ms is the start delay: DestroyedBeforeTheDelayOrMidRequest shows that nothing is
        // sent at 4999.
        timers.advanceTo(timers.now() + 5000);
        return ended.wait(kWaitLimitMs);
    }

    // "METHOD path" of every request the server saw, sorted (the record and the installer request
    // travel at the same time).
    QStringList requests() const
    {
        QStringList seen;
        for (const JournalEntry &entry : sim.journal())
            seen << QString::fromStdString(entry.method + " " + entry.target);
        // The journal order of the concurrent requests varies, so the list is sorted before tests
        // compare whole lists.
        seen.sort();
        return seen;
    }

    KorvelSim sim;
    FakeTimers timers;
    // An empty optional makes the check send "--" as the login segment.
    std::optional<QString> login = QStringLiteral("anne");
    InstallerType installerType = InstallerType::zip;

private:
    QtMessageHandler m_previousHandler = nullptr;
};

// The request every check makes first. Tests compare journals against this and the two helpers
// below.
const QString kInfo = "GET /api/packages/norvo_order_limits";
// Record path segments in order: package, running version, login, host name, platform.
QString recordOf(const QString &version) { return "PUT /api/record/norvo_order_limits/" + version + "/anne/pc-7/linux"; }
QString installerOf(const QString &latest)
{
    // For the zip installer type the file is named after the package and the latest version;
    // installerOf("1.5.0") ends in norvo_order_limits_1.5.0.zip.
    return "GET /api/installers/norvo_order_limits/versions/" + latest + "/norvo_order_limits_" + latest + ".zip";
}

}  // namespace

TEST_F(PackageCheckTest, VersionAndInstallerAnswers)
{
    const std::string installerPath = "/api/installers/norvo_order_limits/versions/1.5.0/norvo_order_limits_1.5.0.zip";
    const struct {
        const char *name;
        QString running;
        std::string latest;
        std::optional<Reply> installer;  // none: no installer request expected
        bool linkShown;
    } cases[] = {
        {"equal versions", "1.4.2", "1.4.2", std::nullopt, false},
        {"running is newer", "1.5.0", "1.4.2", std::nullopt, false},
        {"pre-release below the release, installer 404", "1.5.0-beta", "1.5.0", Reply{404, "{}"}, false},
        {"installer 200 with an object", "1.5.0-beta", "1.5.0", Reply{200, "{\"size\":1}"}, true},
        {"installer 200 with a list", "1.5.0-beta", "1.5.0", Reply{200, "[1]"}, false},
        {"installer 200 not JSON", "1.5.0-beta", "1.5.0", Reply{200, "<html/>", "text/html"}, false},
        {"installer 204", "1.5.0-beta", "1.5.0", Reply{204, ""}, true},
        {"installer 500", "1.4.9", "1.5.0", Reply{500, "{}"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one server, so journal and replies are reset first; otherwise an
        // installer reply set by an earlier case would still be answered.
        sim.clearJournal();
        sim.packageServer().clearReplies();
        sim.packageServer().setReply("/api/packages/norvo_order_limits", Reply{200, info(c.latest)});
        // Only cases where running is older than latest get an installer reply. A pre-release
        // counts as older than its release, so 1.5.0-beta against 1.5.0 still asks for the
        // installer.
        if (c.installer)
            sim.packageServer().setReply(installerPath, *c.installer);
        ZDPackageVersionCheck check(environment());
        QSignalSpy offered(&check, &ZDPackageVersionCheck::downloadOffered);
        ASSERT_TRUE(runCheck(check, c.running));

        QStringList expected{kInfo, recordOf(QString(c.running).replace("-", "-"))};
        if (c.installer)
            expected << installerOf(QString::fromStdString(c.latest));
        expected.sort();
        EXPECT_EQ(requests(), expected);
        // A link is offered only for a 200 whose body is a JSON object, or for a 204. A 404, a
        // 500, a JSON list and an HTML body offer nothing.
        EXPECT_EQ(offered.size(), c.linkShown ? 1 : 0);
        EXPECT_EQ(check.downloadLabel().has_value(), c.linkShown);
        if (c.linkShown) {
            EXPECT_EQ(*check.downloadLabel(), "Download 1.5.0");
            // The offered address is the package page under the base URL, not the installer path.
            EXPECT_EQ(*check.downloadAddress(), QString::fromStdString(sim.baseUrl()) + "/packages/norvo_order_limits");
        }
    }
}

TEST_F(PackageCheckTest, AFailedInformationRequestSendsNoRecord)
{
    // Neither a 404 nor a 500 leads to a record: the journal holds only the information request.
    for (const Reply &answer : {Reply{404, "{}"}, Reply{500, "<h1>down</h1>", "text/html"}}) {
        sim.clearJournal();
        g_debugLines.clear();
        sim.packageServer().setReply("/api/packages/norvo_order_limits", answer);
        ZDPackageVersionCheck check(environment());
        ASSERT_TRUE(runCheck(check, "1.0.0"));
        EXPECT_EQ(requests(), QStringList{kInfo});
        EXPECT_EQ(sim.packageServer().usageRecordCount(), 0u);
        ASSERT_EQ(g_debugLines.size(), 1);
        // The one debug line ends with the status, for example "HTTP status 404".
        EXPECT_TRUE(g_debugLines.first().endsWith("HTTP status " + QString::number(answer.status)))
            << g_debugLines.first().toStdString();
    }
    // Nobody listening: the connection is refused at once.
    ZDPackageVersionCheck unreachable(environment("http://127.0.0.1:1"));
    g_debugLines.clear();
    // Even after a transport failure the check still ends, with one debug line and no offer.
    ASSERT_TRUE(runCheck(unreachable, "1.0.0"));
    EXPECT_EQ(g_debugLines.size(), 1);
    EXPECT_FALSE(unreachable.downloadLabel().has_value());
}

TEST_F(PackageCheckTest, OtherAnswersSkipTheComparisonButSendTheRecord)
{
    const struct {
        Reply answer;
    } cases[] = {{Reply{204, ""}}, {Reply{200, "{\"other\":1}"}}, {Reply{200, "not json", "text/plain"}}};
    for (const auto &c : cases) {
        sim.clearJournal();
        sim.packageServer().setReply("/api/packages/norvo_order_limits", c.answer);
        ZDPackageVersionCheck check(environment());
        ASSERT_TRUE(runCheck(check, "1.0.0"));
        // A 204, an object without latest and a non-JSON body are not failures. The record is
        // still sent, but with no latest version no installer request follows.
        EXPECT_EQ(requests(), (QStringList{kInfo, recordOf("1.0.0")}));
    }
    // A latest version that is no semantic version ends the comparison with a debug line.
    sim.clearJournal();
    g_debugLines.clear();
    sim.packageServer().setReply("/api/packages/norvo_order_limits", Reply{200, info("soon")});
    ZDPackageVersionCheck check(environment());
    ASSERT_TRUE(runCheck(check, "1.0.0"));
    EXPECT_EQ(requests(), (QStringList{kInfo, recordOf("1.0.0")}));
    // Only the comparison fails here, so the record still goes out and exactly one debug line is
    // written.
    EXPECT_EQ(g_debugLines.size(), 1);
}

TEST_F(PackageCheckTest, OutsideTextsStayInsideTheirPathSegment)
{
    // A description with YAML and URL syntax in it: the installer file name is built from the
    // manifest model and every segment is encoded.
    installerType = InstallerType::dmg;
    const std::string description = "Norvo: order # limits?";
    sim.packageServer().setReply("/api/packages/norvo_order_limits",
                                 Reply{200, info("2.0.0", "norvo_order_limits", description)});
    ZDManifest manifest;
    manifest.version.value = SemVersion::parse("2.0.0");
    manifest.description.value = QString::fromStdString(description);
    // Built in the test from a manifest holding the reply's version and description, so the
    // installer reply is registered under whatever name the model gives for dmg.
    const QString file = manifest.getInstallerFile(InstallerType::dmg).fileName();
    sim.packageServer().setReply("/api/installers/norvo_order_limits/versions/2.0.0/" + file.toStdString(),
                                 Reply{200, "{}"});
    // Slashes and dot segments in the login must not change the path's shape: it arrives as the
    // single segment a%20b%2F..%2Fc.
    login = QStringLiteral("a b/../c");
    ZDPackageVersionCheck check(environment());
    QSignalSpy offered(&check, &ZDPackageVersionCheck::downloadOffered);
    ASSERT_TRUE(runCheck(check, "1.0.0"));
    EXPECT_EQ(offered.size(), 1);
    const QStringList seen = requests();
    EXPECT_TRUE(seen.contains("PUT /api/record/norvo_order_limits/1.0.0/a%20b%2F..%2Fc/pc-7/linux"))
        << seen.join("\n").toStdString();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const QString &r) {
        // The colon, spaces, hash and question mark of the description are percent-encoded in the
        // file name.
        return r.contains("/versions/2.0.0/Norvo%3A%20order%20%23%20limits%3F%20Installer");
    })) << seen.join("\n").toStdString();

    // A dot segment is encoded too, and no login name gives "--".
    sim.clearJournal();
    // A login of only ".." is sent as %2E%2E. Left as it is, it would be a dot segment that URL
    // normalisation removes.
    login = QStringLiteral("..");
    ZDPackageVersionCheck dots(environment());
    ASSERT_TRUE(runCheck(dots, "2.0.0"));
    EXPECT_TRUE(requests().contains("PUT /api/record/norvo_order_limits/2.0.0/%2E%2E/pc-7/linux"))
        << requests().join("\n").toStdString();
    sim.clearJournal();
    login.reset();
    ZDPackageVersionCheck nobody(environment());
    ASSERT_TRUE(runCheck(nobody, "2.0.0"));
    EXPECT_TRUE(requests().contains("PUT /api/record/norvo_order_limits/2.0.0/--/pc-7/linux"));
}

TEST_F(PackageCheckTest, DestroyedBeforeTheDelayOrMidRequest)
{
    auto *early = new ZDPackageVersionCheck(environment());
    early->schedule([] { return ZDBuildVersion::defaultVersion(); });
    // This is just short of the 5000 ms delay, so the check has not started.
    timers.advanceTo(4999);
    delete early;
    timers.advanceTo(10000);
    // Deleting the check removed its pending timer, so advancing further starts nothing.
    EXPECT_EQ(timers.pending(), 0);
    // Waits out pool work, so an empty journal means no request was made, not that one is still
    // under way.
    finishPoolWork();
    EXPECT_TRUE(sim.journal().empty());

    // The server holds this reply until release(), which keeps the information request open.
    sim.packageServer().setReply("/api/packages/norvo_order_limits", Reply{200, info("9.0.0"), "application/json", true});
    auto *late = new ZDPackageVersionCheck(environment());
    late->schedule([] { return record("1.0.0"); });
    timers.advanceTo(timers.now() + 5000);
    ASSERT_TRUE(sim.packageServer().waitForHeld(1, kWaitLimit));
    delete late;  // the answer is on its way
    // The answer arrives after its check is gone. No record may follow, which the usage record
    // count confirms.
    sim.packageServer().release();
    finishPoolWork();
    EXPECT_EQ(requests(), QStringList{kInfo});
    EXPECT_EQ(sim.packageServer().usageRecordCount(), 0u);
}

TEST_F(PackageCheckTest, AServerThatNeverAnswersHoldsNoSharedThreadAndTimesOut)
{
    using namespace std::chrono_literals;
    // The global pool with one thread, as on a small machine; spreadsheet reading and the login use it.
    QThreadPool *shared = QThreadPool::globalInstance();
    const int sharedThreads = shared->maxThreadCount();
    // With a single pool thread, the empty task below could only run late if the waiting request
    // held that thread.
    shared->setMaxThreadCount(1);
    // Restores the thread count even when an assertion returns early.
    const auto restore = qScopeGuard([&] { shared->setMaxThreadCount(sharedThreads); });
    sim.packageServer().setReply("/api/packages/norvo_order_limits", Reply{200, info("9.0.0"), "application/json", true});

    {
        // While the information request waits for an answer, other work on the shared pool runs.
        ZDPackageVersionCheck check(environment());
        check.schedule([] { return record("1.0.0"); });
        timers.advanceTo(timers.now() + 5000);
        // Waits until the server holds the information request, so the check is mid-request when
        // the other task runs.
        ASSERT_TRUE(sim.packageServer().waitForHeld(1, 20s));
        QFuture<void> other = QtConcurrent::run([] {});
        EXPECT_TRUE(QTest::qWaitFor([&] { return other.isFinished(); }, kWaitLimitMs))
            << "a task on the shared pool waited behind the check";
    }

    // The whole request is bounded: a server that never answers ends the check as a failure.
    sim.clearJournal();
    g_debugLines.clear();
    ZDPackageVersionCheck::Environment env = environment();
    // A 300 ms bound on the whole request. The held reply is not released before it passes, so the
    // bound ends the check.
    env.limits.whole = 300ms;
    ZDPackageVersionCheck check(env);
    QSignalSpy offered(&check, &ZDPackageVersionCheck::downloadOffered);
    QSignalSpy ended(&check, &ZDPackageVersionCheck::checkEnded);
    check.schedule([] { return record("1.0.0"); });
    timers.advanceTo(timers.now() + 5000);
    ASSERT_TRUE(ended.wait(20000));
    ASSERT_EQ(g_debugLines.size(), 1);
    // The single debug line names the request path followed by the transfer's timeout text.
    EXPECT_TRUE(g_debugLines.first().contains("/api/packages/norvo_order_limits: Timeout was reached"))
        << g_debugLines.first().toStdString();
    EXPECT_EQ(sim.packageServer().usageRecordCount(), 0u);
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_FALSE(check.downloadLabel().has_value());
    // Lets go of the reply still held from the timed-out request.
    sim.packageServer().release();
}

TEST(ZDPackageServerPaths, AddressesAndThePackagePage)
{
    EXPECT_EQ(ZDPackageVersionCheck::packagePageAddress("http://packages.example.invalid", "unknown"),
              "http://packages.example.invalid/packages/unknown");
    EXPECT_EQ(ZDPackageServerPaths::address("https://h.test/base", "/api/packages/x"), "https://h.test/base/api/packages/x");
    // Each path segment is percent-encoded, so "a b#c?d" stays one segment instead of the path
    // ending at # or ?.
    EXPECT_EQ(ZDPackageServerPaths::packageInfo("a b#c?d"), "/api/packages/a%20b%23c%3Fd");
    EXPECT_EQ(ZDPackageServerPaths::packagePage("."), "/packages/%2E");
    // address throws std::invalid_argument for a scheme other than http or https, for text that is
    // no URL, and for a base carrying a query.
    EXPECT_THROW(ZDPackageServerPaths::address("ftp://h.test", "/x"), std::invalid_argument);
    EXPECT_THROW(ZDPackageServerPaths::address("not an address", "/x"), std::invalid_argument);
    EXPECT_THROW(ZDPackageServerPaths::address("http://h.test/?q=1", "/x"), std::invalid_argument);
    EXPECT_FALSE(ZDPackageServerPaths::platformName().isEmpty());
}
