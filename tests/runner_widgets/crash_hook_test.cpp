/*
 * Tests that CrashHook writes an uncaught failure to its error output and mails it through a local
 * SMTP test server only when a window provides the feedback addresses. The suite builds the TLS
 * certificates once and shares them with every test, and each test's options route written text
 * into errorStream and finished mails into results. TearDown uninstalls the hook and detaches the
 * navigator, so each test starts with no hook and no window. The tests cover three paths: a
 * throwing event handler that is mailed, a report made before any window exists that is only
 * written, and std::terminate ending the process.
 */
#include "../runner/qt_printers.h"
#include "../runner/smtp_test_server.h"
#include "faulty_widget.h"

#include "runner/widgets/context/crash_hook.h"

#include "runner/text/log_header.h"

#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/zd_provider.h"
#include "../wait_limit.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The first two fields are the mail addresses; the third stays empty. The first test provides this
// value above its navigator.
const FeedbackData addresses{QStringLiteral("app@example.test"), QStringLiteral("support@example.test"), {}};

class CrashHookTest : public testing::Test {
protected:
    static void SetUpTestSuite() { certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { certificates.reset(); }

    // Stops each test at once when the shared certificates could not be made, because the server
    // and the hook's CA file both depend on them.
    void SetUp() override { ASSERT_TRUE(certificates->ok()); }
    void TearDown() override
    {
        CrashHook::uninstall();
        navigatorKey().attach(nullptr);
    }

    // The lambdas capture this, so the options must not outlive the fixture. The mail goes to the
    // server's loopback port, trusts the test CA and waits no longer than kWaitLimit for each
    // reply.
    CrashHook::Options options(const SmtpTestServer &server)
    {
        CrashHook::Options o;
        o.mail.host = QStringLiteral("127.0.0.1");
        o.mail.port = server.port();
        o.mail.caFile = certificates->caFile();
        o.mail.heloName = QSysInfo::machineHostName();
        o.mail.replyTimeout = kWaitLimit;
        // Fixed strings keep the version the same on every call, which lets the first test call
        // options() a second time to build the expected log header.
        o.version = ZDBuildVersion::make(QStringLiteral("norvo"), QStringLiteral("2024-01-02"),
                                         QStringLiteral("03:04:05"), QStringLiteral("9"), QStringLiteral("1.2.3"));
        o.writeError = [this](const QByteArray &text) { errorStream += text; };
        o.mailFinished = [this](const MailResult &result) { results.append(result); };
        return o;
    }

    static std::unique_ptr<TestCertificates> certificates;
    QByteArray errorStream;
    QList<MailResult> results;
};

std::unique_ptr<TestCertificates> CrashHookTest::certificates;

TEST_F(CrashHookTest, AThrowingEventHandlerIsWrittenAndMailedOnce)
{
    SmtpTestServer server(certificates.get());
    // A port of zero or less means the server could not listen, and its errors are printed.
    ASSERT_GT(server.port(), 0) << server.errors().toStdString();
    CrashHook::install(options(server));

    // The window: the addresses provided above the navigator.
    auto *navigator = new QWidget;
    ZDProvider<FeedbackData> window([](QWidget *) { return std::make_shared<FeedbackData>(addresses); }, false,
                                    navigator);
    // Attaching the navigator lets the hook find the window's FeedbackData through navigatorKey.
    navigatorKey().attach(navigator);

    FaultyWidget faulty;
    // Posted rather than sent, so the failure arises in the event loop that qWaitFor spins.
    QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.isEmpty(); }, kWaitLimitMs));
    ASSERT_TRUE(results[0].ok) << results[0].error.toStdString();
    ASSERT_TRUE(server.waitForMails(1));

    const QString written = QString::fromUtf8(errorStream);
    // Expects the exception's type, its message and a newline, then backtrace frames starting at
    // "#0 ".
    EXPECT_TRUE(written.startsWith(QStringLiteral("ProgrammingError: row <7> vanished\n#0 "))) << written.toStdString();
    EXPECT_TRUE(written.endsWith(QLatin1Char('\n')));

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    // The mail needs at least four parts: part 2 is the base64 plain text and part 3 the base64
    // HTML.
    const auto &parts = mails[0]["parts"];
    ASSERT_GE(parts.size(), 4u);
    const QString text = QString::fromUtf8(
        QByteArray::fromBase64(QByteArray::fromStdString(parts[2]["payload"].get<std::string>())));
    // The plain text repeats the log header, a blank line and the same failure with CRLF line
    // ends.
    EXPECT_TRUE(text.startsWith(LogHeader::line(options(server).version)
                                + QStringLiteral("\r\n\r\nProgrammingError: row <7> vanished\r\n#0 ")))
        << text.toStdString();
    const QString html = QString::fromUtf8(
        QByteArray::fromBase64(QByteArray::fromStdString(parts[3]["payload"].get<std::string>())));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>ProgrammingError: row &lt;7&gt; vanished</p>"))) << html.toStdString();

    // The program goes on: the widget still takes events.
    QEvent harmless(QEvent::None);
    // A second event after the failure still reaches the widget, and the count staying at one
    // shows that nothing was mailed again.
    QCoreApplication::sendEvent(&faulty, &harmless);
    EXPECT_EQ(results.size(), 1);
}

TEST_F(CrashHookTest, AFailureBeforeTheWindowExistsIsOnlyWritten)
{
    SmtpTestServer server(certificates.get());
    ASSERT_GT(server.port(), 0);
    CrashHook::Options o = options(server);
    // Without feedbackData the hook looks through the navigator, and TearDown left none attached.
    o.feedbackData = nullptr;  // through the navigator, which has no window yet
    CrashHook::install(o);

    CrashHook::report(std::make_exception_ptr(std::runtime_error("settings unreadable")));
    EXPECT_EQ(errorStream, QByteArray("std::runtime_error: settings unreadable\n\n"
                                      "No crash mail: the window is not built yet\n"));
    // Gives any queued mail a turn before checking that none was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(server.mails().empty());

    // A window without the addresses fails the same way, naming what is missing.
    errorStream.clear();
    QWidget navigator;
    navigatorKey().attach(&navigator);
    // A non-std exception, here an int, is written as its value.
    CrashHook::report(std::make_exception_ptr(42));
    EXPECT_EQ(errorStream, QByteArray("42\n\nProvider not found: FeedbackData\n"));
}

// std::terminate writes to the real error stream and ends the program.
TEST_F(CrashHookTest, TerminateWritesTheFailureAndAborts)
{
    // The threadsafe style runs the death test in a freshly started copy of the program rather
    // than a fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CrashHook::install(CrashHook::defaultOptions());
            try {
                throw std::runtime_error("fatal in a destructor");
            } catch (...) {
                // Terminating inside the catch leaves a current exception for the hook to report.
                std::terminate();
            }
        },
        "std::runtime_error: fatal in a destructor\n\nNo crash mail: the window is not built yet");
}

}  // namespace
