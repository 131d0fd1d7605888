/*
 * Tests how Configuration derives its REST address, server name and socket address from
 * command-line options, how CommandLineResults parses and rejects options, and how ZDUserModel
 * notifies listeners, selects themes and copies itself. Configuration reads the session id from
 * whatever ZDUserModel the ServiceLocator holds, so each fixture test registers a fresh model
 * first and resets the locator afterwards. The helper configured() parses arguments and hands the
 * results to a Configuration.
 */
#include "backend/config/command_line_results.h"
#include "backend/config/configuration.h"
#include "backend/users/i_customer_theme_selector.h"
#include "backend/users/zd_user_model.h"
#include "foundation/platform/service_locator.h"

#include "zd_build_config.h"

#include <gtest/gtest.h>

namespace {

// Parsing must succeed; EXPECT_TRUE reports a failed parse but still passes the empty result on,
// so later checks show what an unset Configuration gives.
Configuration configured(const QStringList &arguments)
{
    Configuration configuration;
    auto results = CommandLineResults::parse(arguments);
    EXPECT_TRUE(results.has_value());
    configuration.setResults(results);
    return configuration;
}

class ConfigurationTest : public testing::Test {
protected:
    // Registering the model here lets Configuration and the tests share one instance; it must
    // happen before any socketUrl() call.
    void SetUp() override { ServiceLocator::instance().registerSingleton<ZDUserModel>(user); }
    // Clearing the locator keeps one test's singletons, such as the theme selector, out of the
    // next.
    void TearDown() override { ServiceLocator::instance().reset(); }
    // gtest builds a new fixture for each test, so every test starts from an empty user model.
    std::shared_ptr<ZDUserModel> user = std::make_shared<ZDUserModel>();
};

TEST_F(ConfigurationTest, AddressesFromOptionsOrTestDefaults)
{
    Configuration none;
    EXPECT_EQ(none.restUrl(), QStringLiteral(ZD_REST_TEST));
    EXPECT_FALSE(none.useRestForSocket());

    // Only the socket is given, so the REST address falls back to the test one, and the socket
    // host "other" does not become the server name.
    auto onlySocket = configured({QStringLiteral("--socket=ws://other:9/stomp")});
    EXPECT_EQ(onlySocket.restUrl(), QStringLiteral(ZD_REST_TEST));
    EXPECT_EQ(onlySocket.servername(), QStringLiteral("korvel-test.example.invalid"));

    auto withPort = configured({QStringLiteral("-r"), QStringLiteral("http://127.0.0.1:8123")});
    EXPECT_EQ(withPort.restUrl(), QStringLiteral("http://127.0.0.1:8123"));
    EXPECT_EQ(withPort.servername(), QStringLiteral("127.0.0.1"));

    // Given back as URI text: invalid characters percent-encoded, scheme and host in lower case.
    auto odd = configured({QStringLiteral("--rest=HTTP://Korvel.Example:81/a b/\u00e4")});
    EXPECT_EQ(odd.restUrl(), QStringLiteral("http://korvel.example:81/a%20b/%C3%A4"));
    EXPECT_EQ(odd.servername(), QStringLiteral("korvel.example"));

    // Without "//" there is no host to take, so the server name is an empty string.
    auto noSlashes = configured({QStringLiteral("--rest=korvel")});
    EXPECT_EQ(noSlashes.servername(), QString());

    // A stray word is no option: both addresses fall back to the test ones.
    auto stray = configured({QStringLiteral("extra")});
    EXPECT_EQ(stray.restUrl(), QStringLiteral(ZD_REST_TEST));
    // Even with no session id the socket address ends in "?".
    EXPECT_EQ(stray.socketUrl(), QStringLiteral(ZD_SOCKET_TEST "?"));
}

TEST_F(ConfigurationTest, SocketAddressCarriesTheSessionId)
{
    // Any query already on the socket option ("old=1") is dropped.
    auto configuration = configured({QStringLiteral("--socket=wss://bus.example:8182/stomp?old=1")});
    EXPECT_EQ(configuration.socketUrl(), QStringLiteral("wss://bus.example:8182/stomp?"));
    user->setSessionId(QStringLiteral("abc123"));
    // socketUrl() reads the session id on each call, so the same Configuration picks up a later
    // change.
    EXPECT_EQ(configuration.socketUrl(), QStringLiteral("wss://bus.example:8182/stomp?abc123"));
    user->setSessionId(QStringLiteral("a b#c"));
    // The session id is percent-encoded: a space becomes %20 and '#' becomes %23.
    EXPECT_EQ(configuration.socketUrl(), QStringLiteral("wss://bus.example:8182/stomp?a%20b%23c"));
    user->setSessionId(QStringLiteral("abc123"));
    // A Configuration with no options uses the test socket address plus the registered model's
    // session id.
    EXPECT_EQ(Configuration().socketUrl(), QStringLiteral(ZD_SOCKET_TEST) + QStringLiteral("?abc123"));
}

TEST(CommandLineResultsTest, OptionsFlagsAndRejections)
{
    // --help does not stop parsing: the socket value given after it is still read.
    auto help = CommandLineResults::parse({QStringLiteral("--help"), QStringLiteral("-s"), QStringLiteral("ws://x")});
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help());
    EXPECT_EQ(help->value(QStringLiteral("socket")), QStringLiteral("ws://x"));
    EXPECT_FALSE(help->wasParsed(QStringLiteral("rest")));

    // Short forms: the value as the next word or attached to the letter.
    const std::pair<QStringList, QString> shortForms[] = {
        {{QStringLiteral("-r"), QStringLiteral("http://a:1")}, QStringLiteral("http://a:1")},
        {{QStringLiteral("-rhttp://a:1")}, QStringLiteral("http://a:1")},
        {{QStringLiteral("--rest"), QStringLiteral("http://a:1")}, QStringLiteral("http://a:1")},
        {{QStringLiteral("--rest=http://a:1")}, QStringLiteral("http://a:1")},
    };
    for (const auto &[arguments, rest] : shortForms) {
        auto parsed = CommandLineResults::parse(arguments);
        ASSERT_TRUE(parsed) << arguments.join(' ').toStdString();
        EXPECT_EQ(parsed->value(QStringLiteral("rest")), rest) << arguments.join(' ').toStdString();
    }

    QString error;
    EXPECT_FALSE(CommandLineResults::parse({QStringLiteral("-help")}, &error));  // no short form "h"
    EXPECT_FALSE(CommandLineResults::parse({QStringLiteral("--nope")}, &error));
    // A failed parse writes a reason into the given error string.
    EXPECT_FALSE(error.isEmpty());
    // A long option that takes a value is rejected when no value follows it.
    EXPECT_FALSE(CommandLineResults::parse({QStringLiteral("--rest")}, &error));

    EXPECT_EQ(CommandLineResults::withProductionDefaults({}),
              QStringList({QStringLiteral("--rest=" ZD_REST_PRODUCTION), QStringLiteral("--socket=" ZD_SOCKET_PRODUCTION)}));
    // When the list already sets an option, two entries result rather than the given words plus
    // both defaults.
    EXPECT_EQ(CommandLineResults::withProductionDefaults({QStringLiteral("-r"), QStringLiteral("x")}).size(), 2);

    const QString usage = CommandLineResults::usage();
    // The usage text lists help, then rest, then socket.
    EXPECT_LT(usage.indexOf(QStringLiteral("Display help")), usage.indexOf(QStringLiteral("url for rest web-service calls")));
    EXPECT_LT(usage.indexOf(QStringLiteral("url for rest web-service calls")), usage.indexOf(QStringLiteral("url for socket connection")));
}

// Records every theme choice in order; "<own>" marks a call to selectOwnTheme.
class RecordingThemes : public ICustomerThemeSelector {
public:
    void selectCustomerTheme(const QString &name) override { calls << name; }
    void selectOwnTheme() override { calls << QStringLiteral("<own>"); }
    QStringList calls;
};

TEST_F(ConfigurationTest, UserModelNotifiesAtOnceAndSelectsTheTheme)
{
    auto themes = std::make_shared<RecordingThemes>();
    ServiceLocator::instance().registerSingleton<ICustomerThemeSelector>(themes);
    QStringList seen;  // the customer name as each listener call sees it, and the themes chosen so far
    // Each entry pairs the customer name seen by the listener with the number of theme choices
    // made so far.
    user->addListener([&] { seen << user->customerName() + QStringLiteral("|") + QString::number(themes->calls.size()); });

    user->setSessionId(QStringLiteral("s"));
    user->setUserId(QStringLiteral("u"));
    user->setUserName(QStringLiteral("n"));
    user->setCustomerId(QStringLiteral("c"));
    user->setCustomerName(QStringLiteral("Norvo"));
    user->setRealCustomerId(QStringLiteral("c"));
    user->setRealCustomerName(QStringLiteral("Norvo"));
    // Each of the seven setters notifies once; the name appears from the fifth call, and one theme
    // choice happens between the fifth and sixth notifications.
    EXPECT_EQ(seen, QStringList({"|0", "|0", "|0", "|0", "Norvo|0", "Norvo|1", "Norvo|1"}));
    user->setCustomerName(QString());
    // Clearing the customer name switches to the own theme.
    EXPECT_EQ(themes->calls, QStringList({"Norvo", "<own>"}));
    user->setUserName(QStringLiteral("n"));  // unchanged value still notifies
    // Seven earlier calls, plus one for the cleared name and one for the repeated user name, make
    // nine.
    EXPECT_EQ(seen.size(), 9);
    user->notifyListeners();  // synchronous, not left to the microtask queue
    EXPECT_EQ(seen.size(), 10);
}

TEST_F(ConfigurationTest, UserModelEmptinessTextFormAndCopy)
{
    EXPECT_TRUE(user->isEmpty());
    user->setUserId(QStringLiteral("   "));
    // A user id of only blanks still counts as empty.
    EXPECT_TRUE(user->isEmpty());
    user->setUserId(QStringLiteral("#5:0"));
    user->setUserName(QStringLiteral("demo"));
    user->setSessionId(QStringLiteral("secret-session"));
    EXPECT_TRUE(user->isNotEmpty());
    // The session id stays out of the text form; the user groups are shown as empty braces.
    EXPECT_EQ(user->toString(),
              QStringLiteral("<ZDApiUserModel(version=0,\nuserName=demo,\nuserId=#5:0,\ncustomerId=,\ncustomerName=,\n"
                             "realCustomerId=,\nrealCustomerName=,\nuserGroups={},\neffectiveUserGroups={},\n"
                             "prettyUserGroups={})"));

    int calls = 0;
    user->addListener([&] { ++calls; });
    // The copy takes the field values, including the session id, but not the listeners.
    ZDApiUserModel copy(*user);
    copy.setUserId(QStringLiteral("other"));
    EXPECT_EQ(copy.sessionId(), QStringLiteral("secret-session"));
    EXPECT_EQ(user->userId(), QStringLiteral("#5:0"));
    // Changing the copy neither alters the original nor calls the original's listeners.
    EXPECT_EQ(calls, 0);
    int copyCalls = 0;
    copy.addListener([&] { ++copyCalls; });
    copy.setUserName(QStringLiteral("x"));
    // A listener added to the copy is called by the copy's own setter.
    EXPECT_EQ(copyCalls, 1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
