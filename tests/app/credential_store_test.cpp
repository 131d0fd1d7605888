/*
 * Tests that a session id set through the application object goes only to a credential store on a
 * private session bus, and never to the preferences file or the log. A login against a simulated
 * server is also checked to fill the user model step by step. Each test first starts a session bus
 * of the kind it needs and skips when that cannot be done. The fixture points the preferences at a
 * temporary file and keeps every log record, so the checks can search both for the secret.
 */
#include "private_session_bus.h"

#include "korvel_sim.h"
#include "demo_data.h"

#include "app/program/credential_store.h"
#include "app/program/credential_store_exception.h"
#include "app/program/my_application_impl.h"
#include "backend/auth/zd_login_dialog_state.h"
#include "backend/bus/local_event_bus.h"
#include "backend/config/configuration.h"
#include "backend/config/zd_desktop_configuration_model.h"
#include "backend/text/korvel_text.h"
#include "backend/users/i_customer_theme_selector.h"
#include "backend/users/zd_user_model.h"
#include "foundation/application/zd_preferences.h"
#include "foundation/logging/logger.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/platform/service_locator.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The test's own service name keeps its entries apart from other users of the store.
const QString kService = QStringLiteral("zd-test-order-limits");
// A distinctive value, so that a plain substring search finds it in the preferences text or any
// log record.
const QString kSecret = QStringLiteral("session-7f3a9c");

// The application object over a credential store of the test's own service name, with the
// preferences in a temporary file; every log record is kept.
class CredentialStoreTest : public testing::Test {
protected:
protected:
    void SetUp() override
    {
        // Set before any application object is made, so its preferences land in this test's
        // temporary folder; TearDown clears it with an empty path.
        ZDPreferences::setStoreFile(m_dir.filePath("preferences.ini"));
        // Records are kept as "logger: message", so checks can match a logger by prefix, such as
        // "CredentialStore: Not stored", and can search every record for the secret.
        m_listener = Logger::addListener([this](const LogRecord &r) { records << r.loggerName + ": " + r.message; });
    }
    void TearDown() override
    {
        // Removed before the fixture's members go, because the listener captures this.
        Logger::removeListener(m_listener);
        ZDPreferences::setStoreFile(QString());
    }

    template <class T>
    static QFuture<T> finished(QFuture<T> future)
    {
        // Spins the event loop until the future finishes, for at most kWaitLimitMs. A timeout
        // fails the test, but the future is returned either way.
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, kWaitLimitMs));
        return future;
    }

    QString preferencesText() const
    {
        QFile file(m_dir.filePath("preferences.ini"));
        // An absent preferences file reads as empty text.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Checks what a program without a reachable credential store does with the session id.
    void expectNotStoredAnywhere()
    {
        // The store is named, but the bus the caller started offers no reachable store.
        MyApplicationImpl application(std::make_shared<CredentialStore>(kService));
        QFuture<void> stored = finished(application.setCookie("sessionId", kSecret));
        // The failure reaches the caller through the future, whose waitForFinished rethrows the
        // stored exception.
        EXPECT_THROW(stored.waitForFinished(), CredentialStoreException);
        // Reading back gives an empty string, not an exception.
        EXPECT_EQ(finished(application.getCookie("sessionId")).result(), "");

        // The warning must be logged, yet neither it nor any other record may carry the secret.
        const auto warning = std::find_if(records.begin(), records.end(),
                                          [](const QString &r) { return r.startsWith("CredentialStore: Not stored"); });
        EXPECT_NE(warning, records.end()) << records.join("\n").toStdString();
        for (const QString &record : records)
            EXPECT_FALSE(record.contains(kSecret)) << record.toStdString();

        // Other keys are still preferences; the secret is in no file.
        finished(application.setCookie("userlocale", "nl_NL")).waitForFinished();
        // The userlocale write shows the file is written at all, so the two negative checks below
        // are not satisfied merely by an empty file.
        EXPECT_TRUE(preferencesText().contains("nl_NL"));
        EXPECT_FALSE(preferencesText().contains(kSecret));
        EXPECT_FALSE(preferencesText().contains("sessionId"));
    }

    // Filled by the log listener for the whole test.
    QStringList records;

private:
    QTemporaryDir m_dir;
    // The id from Logger::addListener, needed to remove that listener again.
    int m_listener = 0;
};

// In this order when the tests share one process: a process that has reached a bus keeps its
// connection to it, so the test without a store on its bus comes last.
TEST_F(CredentialStoreTest, WithoutASessionBusTheSessionIdIsNotStoredAtAll)
{
    std::string skip;
    // When no bus of this kind can be started, the reason written to skip becomes the skip
    // message.
    if (!PrivateSessionBus::start(PrivateSessionBus::Kind::NoBus, &skip))
        GTEST_SKIP() << skip;
    expectNotStoredAnywhere();
}

TEST_F(CredentialStoreTest, TheSessionIdGoesToTheCredentialStoreAndNowhereElse)
{
    std::string skip;
    // A bus with a secret service on it, so the store is reachable.
    if (!PrivateSessionBus::start(PrivateSessionBus::Kind::BusWithSecretService, &skip))
        GTEST_SKIP() << skip;
    MyApplicationImpl application(std::make_shared<CredentialStore>(kService));
    QFuture<void> stored = finished(application.setCookie("sessionId", kSecret));
    EXPECT_NO_THROW(stored.waitForFinished());
    EXPECT_EQ(finished(application.getCookie("sessionId")).result(), kSecret);

    // Read back by another client of the same store.
    QProcess lookup;
    // The entry carries the service as attribute "server" and the key as attribute "user", which
    // is how secret-tool finds it.
    lookup.start("secret-tool", {"lookup", "server", kService, "user", "sessionId"});
    ASSERT_TRUE(lookup.waitForFinished(kWaitLimitMs));
    EXPECT_EQ(QString::fromUtf8(lookup.readAllStandardOutput()).trimmed(), kSecret)
        << lookup.readAllStandardError().toStdString();

    // Apart from the store, neither the preferences nor any log record holds the secret.
    EXPECT_FALSE(preferencesText().contains(kSecret));
    for (const QString &record : records)
        EXPECT_FALSE(record.contains(kSecret)) << record.toStdString();

    // A later login replaces it.
    finished(application.setCookie("sessionId", "session-2")).waitForFinished();
    EXPECT_EQ(finished(application.getCookie("sessionId")).result(), "session-2");
}

// The theme model's seat, writing down how many user-model notifications had happened when the
// customer's theme was chosen.
class RecordingThemeSelector : public ICustomerThemeSelector {
public:
    // Holds a reference to the test's counter, so each selection records the count at the moment
    // it is made; the counter must outlive the selector.
    explicit RecordingThemeSelector(const int &notifications) : m_notifications(notifications) {}
    void selectCustomerTheme(const QString &customerName) override
    {
        selections << QStringLiteral("%1 at %2").arg(customerName).arg(m_notifications);
    }
    void selectOwnTheme() override { selections << QStringLiteral("own at %1").arg(m_notifications); }
    QStringList selections;

private:
    const int &m_notifications;
};

struct LoginEvents {
    // Counts user-logged-in events from the bus; the test expects exactly one.
    void onLoggedIn(const UserLoggedInEvent &) { ++count; }
    int count = 0;
};

// The same fixture under another name, so the login test also gets temporary preferences and kept
// log records.
class LoginTest : public CredentialStoreTest {};

TEST_F(LoginTest, ALoginAgainstTheStandInFillsTheUserModelAndKeepsTheSessionIdInTheCredentialStore)
{
    std::string skip;
    if (!PrivateSessionBus::start(PrivateSessionBus::Kind::BusWithSecretService, &skip))
        GTEST_SKIP() << skip;
    // The simulated server is loaded with demo data, and its base URL becomes the --rest option
    // below.
    KorvelSim sim;
    sim.loadDemo();
    sim.start();

    // As the entry point registers them.
    auto &locator = ServiceLocator::instance();
    // The locator is shared by the whole process, so it is reset first to keep earlier
    // registrations out, and reset again at the end.
    locator.reset();
    auto configuration = std::make_shared<Configuration>();
    configuration->setResults(CommandLineResults::parse({"--rest=" + QString::fromStdString(sim.baseUrl())}));
    locator.registerSingleton<IConfiguration>(configuration);
    auto user = std::make_shared<ZDUserModel>();
    // One user model is registered under both types, so code asking for either gets the same
    // object and the same listeners.
    locator.registerSingleton<ZDApiUserModel>(user);
    locator.registerSingleton<ZDUserModel>(user);
    locator.registerSingleton<IApplication>(std::make_shared<MyApplicationImpl>(std::make_shared<CredentialStore>(kService)));
    auto bus = std::make_shared<LocalEventBus>();
    locator.registerSingleton<LocalEventBus>(bus);
    // Incremented by the user-model listener below; the theme selector reads it through its
    // reference.
    int notifications = 0;
    auto themes = std::make_shared<RecordingThemeSelector>(notifications);
    locator.registerSingleton<ICustomerThemeSelector>(themes);

    QStringList seen;  // what the model held at each notification
    // Each notification snapshots seven fields joined by spaces, with "-" for an empty session id.
    // Empty fields leave runs of spaces, as in the expected list.
    user->addListener([&] {
        ++notifications;
        seen << QStringList{user->sessionId().isEmpty() ? "-" : "session", user->userId(), user->userName(),
                            user->customerId(), user->customerName(), user->realCustomerId(), user->realCustomerName()}
                    .join(' ');
    });
    LoginEvents events;
    bus->userEventHandling().OnUserLoggedIn(&events, &LoginEvents::onLoggedIn);

    auto desktop = std::make_shared<ZDDesktopConfigurationModel>();
    ZDLoginDialogState::Environment environment;
    // Static, so the lambda can return a reference to it without capturing anything.
    static const KorvelText &texts = lookupKorvelText(QLocale(QStringLiteral("en_US")));
    environment.texts = []() -> const KorvelText & { return texts; };
    environment.localeText = [] { return QStringLiteral("en_US"); };
    QStringList snackBars;
    environment.showSnackBar = [&](const QString &message) { snackBars << message; };
    // Zero delay, so the request is sent without waiting on a timer.
    environment.requestDelay = std::chrono::milliseconds(0);
    ZDLoginDialogState dialog(environment);
    dialog.setUserName(QString::fromStdString(DemoData::userName));
    dialog.setPassword(QString::fromStdString(DemoData::password));
    // The wait spins the event loop until the dialog is no longer busy, which means the login has
    // finished.
    ASSERT_TRUE(dialog.submitLogin(desktop));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isBusy(); }, kWaitLimitMs));
    // Work queued as microtasks during the login runs now, before the checks read the model.
    MicrotaskQueue::current().drain();

    // The model gains one field per notification in a fixed order: session id, user id, user name,
    // customer id and name, then real customer id and name, giving seven notifications in all.
    EXPECT_EQ(seen, (QStringList{
                        "session      ",
                        "session #5:0     ",
                        "session #5:0 demo    ",
                        "session #5:0 demo #21:0   ",
                        "session #5:0 demo #21:0 Norvo  ",
                        "session #5:0 demo #21:0 Norvo #21:0 ",
                        "session #5:0 demo #21:0 Norvo #21:0 Norvo",
                    }));
    // The theme is chosen once, at the fifth notification, when the customer name has been set but
    // the real customer fields have not.
    EXPECT_EQ(themes->selections, QStringList{"Norvo at 5"});
    EXPECT_EQ(events.count, 1);
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_EQ(desktop->configurationName(), "norvo");
    // The session id in the model is one the simulated server knows.
    EXPECT_TRUE(sim.store().isSession(user->sessionId().toStdString()));

    // The id reaches the credential store (the login does not wait for it), and no file or log.
    const QString sessionId = user->sessionId();
    CredentialStore store(kService);
    // Polled with a separate store client, because the login does not wait for the write; each
    // read is itself waited on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished(store.read("sessionId")).result() == sessionId; }, kWaitLimitMs));
    EXPECT_FALSE(preferencesText().contains(sessionId));
    // Neither the session id nor the demo password may appear in any log record.
    for (const QString &record : records) {
        EXPECT_FALSE(record.contains(sessionId)) << record.toStdString();
        EXPECT_FALSE(record.contains(QString::fromStdString(DemoData::password))) << record.toStdString();
    }

    // Unsubscribes and clears the locator while the local objects still exist, and stops the
    // server last.
    bus->disconnect(&events, &LoginEvents::onLoggedIn);
    locator.reset();
    sim.stop();
}

TEST_F(CredentialStoreTest, WithoutACredentialStoreOnTheBusTheSessionIdIsNotStoredAtAll)
{
    std::string skip;
    // A bus without a secret service leaves the store unreachable, so the same expectations apply
    // as with no bus at all.
    if (!PrivateSessionBus::start(PrivateSessionBus::Kind::BusOnly, &skip))
        GTEST_SKIP() << skip;
    expectNotStoredAnywhere();
}

}  // namespace
