/*
 * Tests ZDLoginDialogState through LoginFixture, which records every visible effect in calls,
 * sends requests to sim and lets the test end the request delay with elapseDelay. A submitted
 * login first waits one second, then sends its request on the thread pool and handles the answer
 * on the test thread. A successful answer authenticates the application, stores the session
 * cookie, loads the configuration and fires UserLoggedInEvent through the bus; every failure case
 * only shows a snack bar. Other tests cover the busy state that blocks repeated submits, keeping
 * secrets out of the log, the password-forgotten face with its email rule, and the restore
 * request.
 */
#include "login_fixture.h"

#include "backend/auth/email_validator.h"
#include "backend/gateway/korvel_encoding.h"
#include "backend/text/korvel_text_en.h"
#include "backend/text/korvel_text_nl.h"

#include <QTest>

namespace {

// Text sets are built directly so a case can pick a language without going through a locale
// lookup.
const KorvelTextEn english;
const KorvelTextNl dutch;

class LoginDialogStateTest : public LoginFixture {};

TEST_F(LoginDialogStateTest, ALoginFillsTheApplicationStoresTheSessionFiresAndLoadsTheConfigurationInThisOrder)
{
    makeState();
    ASSERT_TRUE(login("demo", "norvo-demo"));

    // The recorded doAuthenticate line leaves out the session id, which is checked on its own
    // below; the event comes last because the bus delivers it only when awaitIdle drains the
    // microtask queue.
    EXPECT_EQ(calls, (QStringList{
                         "endAutofill",
                         "doAuthenticate #21:0 Norvo #5:0 demo",
                         "setCookie sessionId",
                         "configuration norvo",
                         "UserLoggedInEvent",  // delivered after the answer's handling returned
                     }));
    // The session id handed to the application must be one that sim's store knows.
    EXPECT_TRUE(sim.store().isSession(application->authenticatedSessionId.toStdString()));
    EXPECT_EQ(application->cookies.value("sessionId"), application->authenticatedSessionId);
    EXPECT_TRUE(configuration->configuration().containsKey("description"));
    EXPECT_FALSE(state->isBusy());
    // Exactly one request shows that the login was sent once and not retried.
    EXPECT_EQ(requestsTo("/authentication/login/"), 1);
}

TEST_F(LoginDialogStateTest, NeitherThePasswordNorTheAddressNorTheSessionIdReachesTheLog)
{
    Logger &root = Logger::root();
    const LogLevel level = root.level();
    // With the root logger at ALL, every record from every logger reaches the listener; the
    // earlier level is restored afterwards.
    root.setLevel(LogLevel::ALL);
    QStringList records;
    const int handle = Logger::addListener([&](const LogRecord &r) { records << r.loggerName + ": " + r.message; });
    makeState();
    login("demo", "norvo-demo");
    login("demo", "wrong-one");
    // The third login gets truncated JSON, so the parse-failure path also writes its records.
    sim.setFault("authentication/login", SimFault::reply(200, "application/json", "{\"status\":\"ok\",\"result\":[broken"));
    login("demo", "norvo-demo");
    Logger::removeListener(handle);
    root.setLevel(level);

    // The session id must exist before the records can be searched for it.
    ASSERT_FALSE(application->authenticatedSessionId.isEmpty());
    ASSERT_FALSE(records.isEmpty());
    // Both the plain password and its encoded path form are searched for, and the path word rules
    // out any record that quotes the login address.
    for (const QString &secret : {QStringLiteral("norvo-demo"), QStringLiteral("wrong-one"),
                                  QString::fromLatin1(KorvelEncoding::pathSegment("norvo-demo")),
                                  QStringLiteral("authentication"), application->authenticatedSessionId})
        for (const QString &record : records)
            EXPECT_FALSE(record.contains(secret)) << record.toStdString();
}

TEST_F(LoginDialogStateTest, TheRequestLeavesOneSecondAfterTheSubmitWithWhatWasTypedThen)
{
    makeState();
    state->setUserName("demo");
    state->setPassword("norvo-demo");
    ASSERT_TRUE(state->submitLogin(configuration));
    EXPECT_TRUE(state->isBusy());
    // startTimer is asked for exactly one delay, of 1000 ms.
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_EQ(delays[0], std::chrono::milliseconds(1000));
    // The success checked below shows that the request carried the password as it was at submit
    // time, not this later text.
    state->setPassword("typed while busy");
    finishRequests();
    // finishRequests empties the pool and the event queue without ending the delay, so no request
    // can have left yet.
    EXPECT_EQ(requestsTo("/authentication/login/"), 0);  // nothing before the delay ends

    elapseDelay();
    awaitIdle();
    EXPECT_TRUE(calls.contains("UserLoggedInEvent"));
}

TEST_F(LoginDialogStateTest, WhileALoginIsUnderWayFurtherSubmitsAreIgnored)
{
    makeState();
    state->setUserName("demo");
    state->setPassword("norvo-demo");
    // The hold fault keeps the request open at sim, so the test can act while it is in flight.
    sim.setFault("authentication/login", SimFault::hold());
    ASSERT_TRUE(state->submitLogin(configuration));
    EXPECT_FALSE(state->submitLogin(configuration));  // Enter again during the delay
    elapseDelay();
    // Waits until sim is holding one request, which means the request has really left.
    ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));
    EXPECT_FALSE(state->submitLogin(configuration));  // and while the request is in flight
    // The password-forgotten face cannot be opened while busy either.
    EXPECT_FALSE(state->openPasswordForgotten());
    // Still only one delay, so none of the refused submits started anything.
    EXPECT_EQ(delays.size(), 1u);

    sim.clearFaults();
    sim.releaseHeld();
    awaitIdle();
    EXPECT_EQ(requestsTo("/authentication/login/"), 1);
    EXPECT_EQ(calls.count("UserLoggedInEvent"), 1);
    EXPECT_TRUE(state->submitLogin(configuration));  // accepted again once the answer is in
}

TEST_F(LoginDialogStateTest, FailuresShowTheirMessageAndNothingOfASuccess)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *password;
        const KorvelText *texts;
        QString message;
    };
    // Builds an arrange step that installs the fault on the login path when the case runs, not
    // when the table is built.
    auto fault = [this](SimFault f) { return [this, f] { sim.setFault("authentication/login", f); }; };
    const std::vector<Case> cases{
        {"wrong password", [] {}, "wrong", &english, "Supply valid credentials..."},
        {"nothing listens on the port: refused", [] { pointAt(closedPortUrl()); }, "norvo-demo", &english,
         "Connection refused (server is down?)"},
        {"refused, in Dutch", [] { pointAt(closedPortUrl()); }, "norvo-demo", &dutch,
         "Verbinding  geweigerd (server onbereikbaar?)"},
        {"the server closes the connection without an answer", fault(SimFault::dropConnection()), "norvo-demo",
         &english, "Supply valid credentials..."},
        {"unknown host", [] { pointAt("http://unknown-host.invalid"); }, "norvo-demo", &english,
         "Supply valid credentials..."},
        // A host that cannot be reached is no refusal, though libcurl calls both "couldn't connect".
        {"unreachable host", [] { pointAt(unreachableUrl()); }, "norvo-demo", &english, "Supply valid credentials..."},
        {"a session id that is no text",
         fault(SimFault::reply(200, "application/json",
                               R"({"status":"ok","result":{"sessionId":42,"customer":"#21:0","customerName":"Norvo","user":"#5:0"}})")),
         "norvo-demo", &english, "Supply valid credentials..."},
        {"a result that is no object", fault(SimFault::reply(200, "application/json", R"({"status":"ok","result":"x"})")),
         "norvo-demo", &english, "Supply valid credentials..."},
        {"an error page", fault(SimFault::html500()), "norvo-demo", &english, "Supply valid credentials..."},
    };
    // Each case resets calls, faults and the address and then builds a new state, so nothing from
    // one case leaks into the next; pointAt restores the normal address after the closed-port
    // cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        sim.clearFaults();
        pointAt(restUrl());
        c.arrange();
        makeState(*c.texts);
        login("demo", c.password);
        // The snack bar is the only entry: no endAutofill, no authentication and no login event.
        EXPECT_EQ(calls, QStringList{"snackBar " + c.message});
        EXPECT_FALSE(state->isBusy());
        // An empty configuration name and no cookies show that nothing of a success happened.
        EXPECT_TRUE(configuration->configurationName().isEmpty());
        EXPECT_TRUE(application->cookies.isEmpty());
    }
}

TEST_F(LoginDialogStateTest, WithoutAConfigurationTheLoginFailsWithoutARequest)
{
    // With no IConfiguration registered, the login has no address and fails with the credentials
    // message before anything reaches sim's journal.
    ServiceLocator::instance().unregister<IConfiguration>();
    makeState();
    login("demo", "norvo-demo");
    EXPECT_EQ(calls, QStringList{"snackBar Supply valid credentials..."});
    EXPECT_FALSE(state->isBusy());
    EXPECT_TRUE(sim.journal().empty());
}

TEST_F(LoginDialogStateTest, AnAnswerAfterTheDialogWentReachesNothingAndTheRequestIsAborted)
{
    makeState();
    state->setUserName("demo");
    state->setPassword("norvo-demo");
    sim.setFault("authentication/login", SimFault::hold());
    state->submitLogin(configuration);
    elapseDelay();
    ASSERT_TRUE(sim.waitForHeld(1, kWaitLimit));

    state.reset();
    // The held request is not released: only the abort can end the pool's work.
    finishRequests();
    // After the state is gone, the answer's handling records neither a snack bar nor any login
    // effect.
    EXPECT_TRUE(calls.isEmpty());
    // Releasing the hold lets sim finish its side of the request before teardown.
    sim.releaseHeld();
}

TEST_F(LoginDialogStateTest, FacesKeepTheUserNameAndEmptyTheEmailAddress)
{
    makeState();
    state->setUserName("demo");
    state->setPassword("secret");
    ASSERT_TRUE(state->openPasswordForgotten());
    EXPECT_TRUE(state->isPasswordForgotten());
    EXPECT_EQ(state->userName(), "demo");
    EXPECT_TRUE(state->email().isEmpty());

    state->setEmail("demo@norvo.example");
    // Back on the basic face, the password typed before is still there and the email is cleared.
    ASSERT_TRUE(state->cancelRestore());
    EXPECT_FALSE(state->isPasswordForgotten());
    EXPECT_EQ(state->userName(), "demo");
    EXPECT_EQ(state->password(), "secret");
    EXPECT_TRUE(state->email().isEmpty());
}

TEST_F(LoginDialogStateTest, TheEmailRuleAndTheRestoreButton)
{
    struct Case {
        QString email;
        bool valid;
    };
    // The cases require exactly one at sign, a non-empty part before it, a domain with a dot and
    // no empty label, and no spaces anywhere, including a leading one.
    const std::vector<Case> emails{
        {"demo@norvo.example", true},  {"d@n.e", true},          {"first.last@mail.norvo.example", true},
        {"demo@norvo", false},         {"demo@", false},         {"@norvo.example", false},
        {"demo@@norvo.example", false}, {"demo@x@norvo.example", false}, {"demo@.example", false},
        {"demo@norvo.", false},        {"de mo@norvo.example", false}, {" demo@norvo.example", false},
        {"", false},                   {"demo.norvo.example", false},
    };
    makeState();
    state->openPasswordForgotten();
    state->setUserName("demo");
    for (const Case &c : emails) {
        SCOPED_TRACE(c.email.toStdString());
        EXPECT_EQ(EmailValidator::isValid(c.email), c.valid);
        state->setEmail(c.email);
        // While a user name is set, the restore button follows the email rule exactly.
        EXPECT_EQ(state->isRestoreEnabled(), c.valid);
    }
    state->setEmail("demo@norvo.example");
    // A user name that is empty or only whitespace disables restore even when the email is valid.
    for (const QString &blank : {QString(), QStringLiteral("   "), QStringLiteral("\t")}) {
        state->setUserName(blank);
        EXPECT_FALSE(state->isRestoreEnabled());
    }
}

TEST_F(LoginDialogStateTest, EnterWithAnInvalidEmailAddressDoesNothing)
{
    makeState();
    state->openPasswordForgotten();
    state->setUserName("demo");
    state->setEmail("demo@norvo");
    // The false return comes with nothing started: not busy, no delay asked for and nothing
    // recorded.
    EXPECT_FALSE(state->submitRestore());
    EXPECT_FALSE(state->isBusy());
    EXPECT_TRUE(delays.empty());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(LoginDialogStateTest, AnAcceptedResetBringsBackTheBasicFaceWithTheUserName)
{
    // Dutch texts are used, but the target ending checked below comes from env.localeText, which
    // the fixture fixes at nl_NL.
    makeState(dutch);
    state->openPasswordForgotten();
    state->setUserName("demo");
    state->setEmail("demo@norvo.example");
    ASSERT_TRUE(state->submitRestore());
    EXPECT_TRUE(state->isBusy());
    // A second submit is refused while the first is busy.
    EXPECT_FALSE(state->submitRestore());
    elapseDelay();
    awaitIdle();

    EXPECT_FALSE(state->isPasswordForgotten());
    EXPECT_EQ(state->userName(), "demo");
    EXPECT_TRUE(state->email().isEmpty());
    EXPECT_TRUE(calls.isEmpty());  // no snack bar; nothing listens to the information event
    const auto journal = sim.journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].method, "POST");
    EXPECT_TRUE(journal[0].target.ends_with("/nl_NL"));
}

TEST_F(LoginDialogStateTest, ARefusedResetKeepsTheFaceAndSaysSo)
{
    makeState();
    state->openPasswordForgotten();
    state->setUserName("demo");
    state->setEmail("someone@else.example");
    ASSERT_TRUE(state->submitRestore());
    elapseDelay();
    awaitIdle();
    // Sim refuses an address that does not belong to the user; the face and the typed email stay
    // so they can be corrected.
    EXPECT_EQ(calls, QStringList{"snackBar Supply valid restore credentials..."});
    EXPECT_TRUE(state->isPasswordForgotten());
    EXPECT_EQ(state->email(), "someone@else.example");

    calls.clear();
    // With sim stopped the connection is refused, so the refusal text replaces the credentials
    // text.
    sim.stop();
    ASSERT_TRUE(state->submitRestore());
    elapseDelay();
    awaitIdle();
    EXPECT_EQ(calls, QStringList{"snackBar Connection refused (server is down?)"});
    EXPECT_TRUE(state->isPasswordForgotten());
}

}  // namespace
