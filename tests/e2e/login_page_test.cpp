// The login page of the assembled program against the stand-in: a login fills the user model in
// its order, keeps the session id in a real credential store and replaces the page by the runner;
// failures show the red snack bar and stay on the page.
#include "program_harness.h"

#include "../backend/sim_fixture.h"

#include "backend/bus/user_event_handling.h"
#include "controls/icons/zd_icons.h"
#include "foundation/logging/logger.h"

#include <QPointer>
#include <QProcess>
#include <QSettings>

namespace {

using namespace std::chrono_literals;

// Hears the login event as any part of the window would, and fires a second one at once, while the
// replaced login page still exists (it is deleted after the event that replaced it).
struct LoginListener {
    void onLoggedIn(const UserLoggedInEvent &)
    {
        ++events;
        dialogBusyAtEvent = dialog && dialog->state().isBusy();
        if (events == 1 && fireAgain)
            ServiceLocator::instance().get<LocalEventBus>()->userEventHandling().FireUserLoggedIn();
    }
    int events = 0;
    bool fireAgain = true;
    bool dialogBusyAtEvent = true;
    QPointer<ZDLoginDialog> dialog;
};

class LoginPageTest : public ProgramTest {};

TEST_F(LoginPageTest, ALoginFillsTheUserInOrderKeepsTheSessionInTheCredentialStoreAndOpensTheRunner)
{
    std::string skip;
    if (!PrivateSessionBus::start(PrivateSessionBus::Kind::BusWithSecretService, &skip))
        GTEST_SKIP() << skip;
    start();
    const auto themes = ServiceLocator::instance().get<ZDThemeModel>();
    ASSERT_EQ(themes->theme(), ZDTheme::Oskeldam);
    QStringList seen;  // what the user model held, and the theme, at each notification
    user()->addListener([&] {
        const auto u = user();
        seen << QStringList{u->sessionId().isEmpty() ? "-" : "session", u->userId(), u->userName(), u->customerId(),
                            u->customerName(), u->realCustomerId(), u->realCustomerName(),
                            themes->theme() == ZDTheme::Norvo ? "Norvo" : "Oskeldam"}
                    .join(' ');
    });
    LoginListener listener;
    listener.dialog = loginDialog();
    const auto bus = ServiceLocator::instance().get<LocalEventBus>();
    bus->userEventHandling().OnUserLoggedIn(&listener, &LoginListener::onLoggedIn);
    Logger::get("LoginPage").setLevel(LogLevel::ALL);
    QStringList pageTraces;
    const int traces = Logger::addListener([&](const LogRecord &r) {
        if (r.loggerName == "LoginPage")
            pageTraces << r.message;
    });
    QPointer<LoginPage> page = loginPage();

    logIn();
    // The customer's theme is chosen during the fifth notification, after the name is stored.
    EXPECT_EQ(seen, (QStringList{
                        "session       Oskeldam",
                        "session #5:0      Oskeldam",
                        "session #5:0 demo     Oskeldam",
                        "session #5:0 demo #21:0    Oskeldam",
                        "session #5:0 demo #21:0 Norvo   Oskeldam",
                        "session #5:0 demo #21:0 Norvo #21:0  Norvo",
                        "session #5:0 demo #21:0 Norvo #21:0 Norvo Norvo",
                    }));
    EXPECT_EQ(listener.events, 2);
    EXPECT_FALSE(listener.dialogBusyAtEvent) << "the dialog is no longer busy when the event arrives";
    ASSERT_TRUE(waitFor([&] { return page.isNull(); })) << "the login page is gone";
    EXPECT_EQ(route(), "/runner");
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(pageTraces, QStringList{"LoginPage.EB_UserLoggedIn"}) << "the second event reached no page";
    QWidget *runner = navigator()->currentPage();

    // Later login events reach nothing either.
    listener.fireAgain = false;
    bus->userEventHandling().FireUserLoggedIn();
    settle();
    EXPECT_EQ(navigator()->currentPage(), runner);
    EXPECT_EQ(pageTraces.size(), 1);
    Logger::removeListener(traces);
    Logger::get("LoginPage").setLevel(std::nullopt);
    bus->disconnect(&listener, &LoginListener::onLoggedIn);

    // The session id the stand-in gave is in the credential store, read by another client.
    const QString sessionId = user()->sessionId();
    EXPECT_FALSE(sessionId.isEmpty());
    ASSERT_TRUE(waitFor([&] {
        QProcess lookup;
        lookup.start("secret-tool", {"lookup", "server", kService, "user", "sessionId"});
        return lookup.waitForFinished(10000) && QString::fromUtf8(lookup.readAllStandardOutput()).trimmed() == sessionId;
    }));
    // And nowhere in the preferences.
    QFile preferences(QSettings().fileName());
    if (preferences.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(QString::fromUtf8(preferences.readAll()).contains(sessionId));
    }
}

TEST_F(LoginPageTest, AFailedLoginShowsTheRedSnackBarAndStaysOnThePage)
{
    std::string skip;
    if (!PrivateSessionBus::start(PrivateSessionBus::Kind::NoBus, &skip))
        GTEST_SKIP() << skip;
    start();
    LoginListener listener;
    listener.fireAgain = false;
    const auto bus = ServiceLocator::instance().get<LocalEventBus>();
    bus->userEventHandling().OnUserLoggedIn(&listener, &LoginListener::onLoggedIn);
    const std::shared_ptr<Configuration> configuration = program->configuration();
    auto pointAt = [configuration](const QString &url) {
        return [configuration, url] { configuration->setResults(CommandLineResults::parse({"--rest=" + url})); };
    };
    auto fault = [this](SimFault f) { return [this, f] { sim.setFault("authentication/login", f); }; };
    const QString valid = "Supply valid credentials...";
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString password;
        QString message;
    };
    const std::vector<Case> cases{
        {"wrong password", [] {}, "wrong", valid},
        {"refused: nothing listens on the port", pointAt(closedPortUrl()), "norvo-demo",
         "Connection refused (server is down?)"},
        {"the connection closes without an answer", fault(SimFault::closeUnanswered()), "norvo-demo", valid},
        {"unknown host", pointAt("http://unknown-host.invalid"), "norvo-demo", valid},
        {"unreachable host", pointAt(unreachableUrl()), "norvo-demo", valid},
        {"a session id that is no text",
         fault(SimFault::reply(200, "application/json",
                               R"({"status":"ok","result":{"sessionId":42,"customer":"#21:0","customerName":"Norvo","user":"#5:0"}})")),
         "norvo-demo", valid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearFaults();
        pointAt(restUrl())();
        c.arrange();
        snackBars()->clearSnackBars();
        submitLogin("demo", c.password);
        ASSERT_TRUE(waitFor([&] { return !loginDialog()->basicFace()->isBusy(); }));
        settle();
        ASSERT_TRUE(snackBars()->current());
        EXPECT_EQ(snackBars()->current()->text, c.message);
        EXPECT_EQ(snackBars()->current()->backgroundColor, QColor::fromRgba(0xFFFF0000));
        EXPECT_EQ(snackBars()->current()->icon, ZDIcons::error);
        EXPECT_EQ(route(), "/sample");
        EXPECT_TRUE(user()->isEmpty());
        EXPECT_EQ(listener.events, 0);
    }
    bus->disconnect(&listener, &LoginListener::onLoggedIn);
}

}  // namespace
