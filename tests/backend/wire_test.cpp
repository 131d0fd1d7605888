// The exact bytes that the client puts on the wire, read from the stand-in's journal of raw
// requests and decoded by the test's own decoders.
#include "sim_fixture.h"

#include "backend/auth/api_version_service.h"
#include "backend/auth/authentication_service.h"
#include "backend/persisters/customer_persister.h"
#include "backend/persisters/file_persister.h"
#include "foundation/logging/logger.h"

#include <nlohmann/json.hpp>

#include <curl/curl.h>

#include <cerrno>

namespace {

// Adds nothing to SimFixture.
class WireTest : public SimFixture {};

TEST_F(WireTest, GatewayRequestHasMethodPathTypeAndFieldOrder)
{
    // Empty parameters are enough here: the request's shape is what is checked, whatever the back
    // end answers.
    auto outcome = customerPersister().GetCustomerByName(CustomerPersisterGetCustomerByNameParameters());
    ASSERT_TRUE(outcome.isError());  // no name given: the back end knows no such customer

    const JournalEntry request = lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/rest/" + sessionId);
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(request.headerCount("Content-Type"), 1u);
    // Only one Content-Type may be sent, and no Expect, Authorization or Cookie header; the
    // session travels in the path alone.
    EXPECT_EQ(request.headerCount("Expect"), 0u);
    EXPECT_EQ(request.headerCount("Authorization"), 0u);
    EXPECT_EQ(request.headerCount("Cookie"), 0u);
    // Empty parameters are the two characters {} in Base64.
    EXPECT_EQ(request.body, "address=zd.customer.persister.get.customer.by.name&data=base64%3Ae30%3D");
}

TEST_F(WireTest, DataIsBase64OfCompactUtf8JsonWithFormEncoding)
{
    // Names chosen so that the Base64 text holds "+", "/" and "=" padding, which the form escapes.
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral("Z\u00fcrich>?a+b/c ~.pdf?"),
         "address=zd.file.persister.get.files.by.name&data=base64%3AeyJjdXN0b21lciI6IiMyMTowIiwibmFtZSI6IlrDvHJp"
         "Y2g%2BP2ErYi9jIH4ucGRmPyJ9"},
        {QStringLiteral("Z\u00fc>?a/c ~.pdf?x"),
         "address=zd.file.persister.get.files.by.name&data=base64%3AeyJjdXN0b21lciI6IiMyMTowIiwibmFtZSI6IlrDvD4%"
         "2FYS9jIH4ucGRmP3gifQ%3D%3D"},
    };
    // The raw body must match byte for byte. The decoded data must be compact JSON with the keys
    // customer then name and no spaces.
    for (const auto &[name, body] : cases) {
        FilePersisterGetFilesByNameParameters parameters;
        parameters.customer(QStringLiteral("#21:0"));
        parameters.name(name);
        ASSERT_TRUE(filePersister().GetFilesByName(parameters).isOk());
        const JournalEntry request = lastRequest();
        EXPECT_EQ(request.body, body);
        // toStdString yields UTF-8, so the non-ASCII name is compared as UTF-8 bytes.
        EXPECT_EQ(dataOf(request), "{\"customer\":\"#21:0\",\"name\":\"" + name.toStdString() + "\"}");
    }
}

TEST_F(WireTest, BeforeLoginTheSessionPartIsEmpty)
{
    // An empty session and user id still send the request; the path then ends at "/rest/" with
    // nothing after it.
    registerThread(QString(), QString());
    auto outcome = filePersister().GetFileById(FilePersisterGetFileByIdParameters());
    EXPECT_TRUE(outcome.isError());
    EXPECT_EQ(lastRequest().target, "/rest/");
}

TEST_F(WireTest, SaveSendsPayloadFirstAndEveryOtherFieldUnchanged)
{
    for (const char *rid : {"#30:3", "#30:4", "#30:6"}) {
        FilePersisterGetFileByIdParameters get;
        get.file(QString::fromLatin1(rid));
        // withFingerprint(false) is sent as "_withFingerprint":false after "file", as the
        // following check shows.
        get.withFingerprint(false);
        auto record = filePersister().GetFileById(get);
        ASSERT_TRUE(record.isOk()) << rid;
        EXPECT_EQ(dataOf(lastRequest()), std::string("{\"file\":\"") + rid + "\",\"_withFingerprint\":false}");

        const std::string stored = *sim.store().fileRecord(rid);
        auto saved = filePersister().Save(FilePersisterSaveParameters::fromMap(record.result().json));
        ASSERT_TRUE(saved.isOk()) << rid;
        // Key order, integers and reals, nested values and non-ASCII text exactly as stored.
        EXPECT_EQ(dataOf(lastRequest()), "{\"@payload\":{\"user\":\"#5:0\"}," + stored.substr(1)) << rid;
        // The save must leave the stored text exactly as it was.
        EXPECT_EQ(*sim.store().fileRecord(rid), stored) << rid;
    }
}

TEST_F(WireTest, ChangedLimitIsSavedAsInteger)
{
    FilePersisterGetFileByIdParameters get;
    get.file(QStringLiteral("#30:4"));  // has no limit yet
    auto record = filePersister().GetFileById(get);
    ASSERT_TRUE(record.isOk());
    // An int set on the record must be stored as an integer, not a real. The text field with
    // non-ASCII bytes must keep its stored bytes.
    record.result().json.set(QStringLiteral("shop_order_amount_limit"), 12);
    ASSERT_TRUE(filePersister().Save(FilePersisterSaveParameters::fromMap(record.result().json)).isOk());
    auto stored = nlohmann::ordered_json::parse(*sim.store().fileRecord("#30:4"));
    EXPECT_TRUE(stored["shop_order_amount_limit"].is_number_integer());
    EXPECT_EQ(stored["shop_order_amount_limit"], 12);
    EXPECT_EQ(stored["media_omschrijving"], "Kaart groeten uit Z\xc3\xbcrich");
}

// A user and password for one login, and the request target they must produce.
struct SegmentCase {
    QString user;
    QString password;
    std::string target;
};

TEST_F(WireTest, LoginPathSegmentsAreBase64OfPercentEncodedTexts)
{
    // Each segment is Base64 of the text after percent-encoding. An empty user or password leaves
    // its segment empty, giving "//" or a trailing slash. The "~~~" row shows a Base64 "+" left
    // unescaped in the path.
    const SegmentCase cases[] = {
        {QStringLiteral("demo"), QStringLiteral("norvo-demo"), "/authentication/login/ZGVtbw==/bm9ydm8tZGVtbw=="},
        {QStringLiteral("a b"), QStringLiteral("Zo\u00eb"), "/authentication/login/YSUyMGI=/Wm8lQzMlQUI="},
        {QStringLiteral("~~~"), QStringLiteral("ab"), "/authentication/login/fn5+/YWI="},
        {QStringLiteral("it's (me)!"), QStringLiteral("p/w?#&"),
         "/authentication/login/aXQncyUyMChtZSkh/cCUyRnclM0YlMjMlMjY="},
        {QStringLiteral("demo"), QString(), "/authentication/login/ZGVtbw==/"},
        {QString(), QStringLiteral("ab"), "/authentication/login//YWI="},
    };
    for (const auto &c : cases) {
        AuthenticationService::doLogin(c.user, c.password);
        const JournalEntry request = lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, c.target);
        // Login is a GET with everything in the path, so the body is empty.
        EXPECT_EQ(request.body, "");
    }
}

TEST_F(WireTest, LoginAgainstTheStandIn)
{
    auto ok = AuthenticationService::doLogin(QStringLiteral("demo"), QStringLiteral("norvo-demo"));
    ASSERT_TRUE(ok.isOk());
    auto reply = ok.json();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->getString(QStringLiteral("status")), QStringLiteral("ok"));
    auto result = (*reply)[QStringLiteral("result")].asObject();
    EXPECT_EQ(result.getString(QStringLiteral("customerName")), QStringLiteral("Norvo"));
    EXPECT_EQ(result.getString(QStringLiteral("user")), QStringLiteral("#5:0"));
    EXPECT_FALSE(result.getString(QStringLiteral("sessionId")).isEmpty());

    auto refused = AuthenticationService::doLogin(QStringLiteral("demo"), QStringLiteral("wrong"));
    // A wrong password still gives an ok transport reply. The refusal shows only as status "error"
    // in the body.
    ASSERT_TRUE(refused.isOk());
    EXPECT_EQ(refused.json()->getString(QStringLiteral("status")), QStringLiteral("error"));
}

TEST_F(WireTest, ResetPathEndsInTheLocaleAndHasNoBody)
{
    // Reset is a POST with no body and no Content-Type. User and mail address are encoded like the
    // login segments, and the locale is appended as given.
    auto reply = AuthenticationService::doResetPassword(QStringLiteral("demo"), QStringLiteral("demo@norvo.example"),
                                                        QStringLiteral("nl_NL"));
    const JournalEntry request = lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/authentication/reset/ZGVtbw==/ZGVtbyU0MG5vcnZvLmV4YW1wbGU=/nl_NL");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.headerCount("Content-Type"), 0u);
    ASSERT_TRUE(reply.isOk());
    EXPECT_EQ(reply.json()->getString(QStringLiteral("status")), QStringLiteral("ok"));
}

TEST_F(WireTest, ApiVersionIsAGetOfApiVersion)
{
    // text() returns the body as the simulator sent it, so the level set here comes back
    // unchanged.
    sim.setApiLevel("7");
    auto reply = ApiVersionService::getApiVersion();
    ASSERT_TRUE(reply.isOk());
    EXPECT_EQ(reply.text(), QStringLiteral("7"));
    EXPECT_EQ(lastRequest().method, "GET");
    EXPECT_EQ(lastRequest().target, "/api/version");
}

TEST_F(WireTest, SecretsStayOutOfLogsAndErrorTexts)
{
    Logger::root().setLevel(LogLevel::ALL);
    QStringList lines;
    // The listener collects every message at level ALL, so anything the client logs during the
    // calls below is checked at the end.
    const int handle = Logger::addListener([&](const LogRecord &record) { lines << record.message; });

    const QString password = QStringLiteral("s3cret-Pa55");
    // The password holds only letters, digits and "-", which percent-encoding leaves alone. Plain
    // Base64 of it is therefore the path segment the client sends.
    const QString passwordSegment = QString::fromLatin1(QByteArray("s3cret-Pa55").toBase64());
    AuthenticationService::doLogin(QStringLiteral("demo"), password);
    sim.setFault("authentication/login", SimFault::dropConnection());
    auto dropped = AuthenticationService::doLogin(QStringLiteral("demo"), password);
    sim.setFault("zd.file.persister.get.file.by.id", SimFault::dropConnection());
    filePersister().GetFileById(FilePersisterGetFileByIdParameters());
    // Error pages that echo the request's path, as many web servers write them.
    const std::string loginPath = "/authentication/login/ZGVtbw==/" + passwordSegment.toStdString();
    sim.setFault("authentication/login", SimFault::reply(404, "text/html", "<html><body>Problem accessing "
                                                                             + loginPath + "</body></html>"));
    auto echoed = AuthenticationService::doLogin(QStringLiteral("demo"), password);
    ASSERT_TRUE(echoed.json().has_value());
    // An HTML error page gives a present but empty json, so the echoed path goes nowhere.
    EXPECT_TRUE(echoed.json()->isEmpty());
    sim.setFault("zd.file.persister.get.file.by.id",
                 SimFault::reply(500, "text/plain", "Cannot POST /rest/" + sessionId + "\n"));
    EXPECT_TRUE(filePersister().GetFileById(FilePersisterGetFileByIdParameters()).error().json.isEmpty());
    // Broken JSON echoing the path: the reader's message (its excerpt of the text cut off), the
    // position and the size are logged, never the text.
    const std::string brokenGateway = "{\"error\":\"Cannot POST /rest/" + sessionId + " (no such address)}";
    sim.setFault("zd.file.persister.get.file.by.id", SimFault::reply(500, "application/json", brokenGateway));
    EXPECT_TRUE(filePersister().GetFileById(FilePersisterGetFileByIdParameters()).error().json.isEmpty());
    const std::string brokenLogin = "{\"status\":\"error\",\"path\":\"" + loginPath + "}";
    sim.setFault("authentication/login", SimFault::reply(404, "application/json", brokenLogin));
    ASSERT_TRUE(AuthenticationService::doLogin(QStringLiteral("demo"), password).json().has_value());
    // Both broken bodies end inside an unterminated string. The reader stops at their last byte,
    // so size and stop position are equal.
    for (const std::string &broken : {brokenGateway, brokenLogin}) {
        const QString sizeLine = QStringLiteral("JSON: (not logged: %1 bytes; reading stopped at byte %2)")
                                     .arg(broken.size())
                                     .arg(broken.size());
        EXPECT_TRUE(lines.contains(sizeLine)) << sizeLine.toStdString();
    }
    // One reader message per broken body; none of the other replies may produce one.
    EXPECT_EQ(lines.filter(QStringLiteral("parse error at line 1")).size(), 2);
    sim.stop();
    auto refused = AuthenticationService::doLogin(QStringLiteral("demo"), password);
    filePersister().GetFileById(FilePersisterGetFileByIdParameters());

    // Logging is restored before the checks, so later tests run at the WARNING level again.
    Logger::removeListener(handle);
    Logger::root().setLevel(LogLevel::WARNING);
    EXPECT_FALSE(dropped.isOk());
    EXPECT_TRUE(refused.connectionRefused());
    // The error texts of the dropped and the refused login are checked along with every logged
    // line.
    for (const QString &text : lines + QStringList{dropped.errorText, refused.errorText}) {
        EXPECT_FALSE(text.contains(password)) << text.toStdString();
        EXPECT_FALSE(text.contains(passwordSegment)) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromStdString(sessionId))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("authentication/login"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("127.0.0.1"))) << text.toStdString();
    }
}

// libcurl reports a refused connection and an unreachable host as the same "couldn't connect";
// only the operating system's error tells the refusal (nothing listens on the port) apart.
TEST_F(WireTest, OnlyAnActivelyRefusedConnectionCountsAsRefused)
{
    // A stopped simulator leaves its loopback port closed, so the system refuses the connection
    // with ECONNREFUSED.
    sim.stop();
    const HttpResponse refused = AuthenticationService::doLogin(QStringLiteral("demo"), QStringLiteral("x"));
    EXPECT_EQ(refused.curlCode, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(refused.osErrno, ECONNREFUSED);
    EXPECT_TRUE(refused.connectionRefused());

    // TCP to a multicast group: Linux answers ENETUNREACH at once, without a packet sent.
    auto configuration = std::make_shared<Configuration>();
    configuration->setResults(CommandLineResults::parse({QStringLiteral("--rest=") + unreachableUrl()}));
    ServiceLocator::instance().unregister<IConfiguration>();
    ServiceLocator::instance().registerSingleton<IConfiguration>(configuration);
    const HttpResponse unreachable = AuthenticationService::doLogin(QStringLiteral("demo"), QStringLiteral("x"));
    // Same curl code as the refusal, but a different non-zero errno. connectionRefused() must
    // therefore read the OS error, not the curl code.
    EXPECT_EQ(unreachable.failure, HttpResponse::Failure::Transport);
    EXPECT_EQ(unreachable.curlCode, CURLE_COULDNT_CONNECT);
    EXPECT_NE(unreachable.osErrno, 0);
    EXPECT_NE(unreachable.osErrno, ECONNREFUSED);
    EXPECT_FALSE(unreachable.connectionRefused());
}

}  // namespace
