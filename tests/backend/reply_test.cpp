// How replies of every kind end: the filled result or the expected ErrorResult.
#include "sim_fixture.h"

#include "backend/gateway/http_transport.h"
#include "backend/persisters/file_persister.h"

namespace {

// The gateway address that GetFileById posts to. Each fault below is set on it, so each row
// decides what the next getFile call receives.
const std::string kAddress = "zd.file.persister.get.file.by.id";

// One row of the table: the name used in failure messages, the reply the simulator serves, whether
// the outcome must be ok, the expected json of whichever side results, and the failure's
// describe() text, left empty for ok rows.
struct ReplyCase {
    const char *name;
    SimFault fault;
    bool ok;
    std::string json;  // the result's json when ok, else the ErrorResult's json
    std::string cause;  // the ErrorResult's failure, described
};

class ReplyTest : public SimFixture {
protected:
    // Asks for "#30:0" of the demo data, so with no fault set the call succeeds.
    // HugeBodyIsAnErrorResult relies on this after clearFault.
    RequestOutcome<FilePersisterGetFileByIdResult> getFile()
    {
        FilePersisterGetFileByIdParameters parameters;
        parameters.file(QStringLiteral("#30:0"));
        return filePersister().GetFileById(parameters);
    }
    // Replies are compared as serialized text, so key order and number formatting must match as
    // well as content.
    static std::string text(const JsonObject &json) { return json.toString().toStdString(); }
};

TEST_F(ReplyTest, EachReplyGivesItsResultOrErrorResult)
{
    const std::string json = "application/json";
    // Rules the rows pin down: "result" must be an object under a status of exactly "ok"; an HTTP
    // 404 does not spoil such a reply; "OK" or "error" is the back end's error answer; a missing
    // or non-object result, or a non-string status, is unreadable; a top-level array is kept under
    // "objects"; other bodies that are not JSON objects leave an empty json.
    const ReplyCase cases[] = {
        {"ok with result", SimFault::reply(200, json, R"({"status":"ok","result":{"a":1,"b":[1.5,{"c":"d"}]}})"), true,
         R"({"a":1,"b":[1.5,{"c":"d"}]})", ""},
        {"ok with empty result and HTTP 404", SimFault::reply(404, json, R"({"status":"ok","result":{}})"), true, "{}", ""},
        {"ok without result", SimFault::reply(200, json, R"({"status":"ok"})"), false, R"({"status":"ok"})", "unreadable reply"},
        {"ok with a list as result", SimFault::reply(200, json, R"({"status":"ok","result":[1]})"), false,
         R"({"status":"ok","result":[1]})", "unreadable reply"},
        {"upper-case OK", SimFault::reply(200, json, R"({"status":"OK","result":{}})"), false,
         R"({"status":"OK","result":{}})", "error answer from the back end"},
        {"status as a number", SimFault::reply(200, json, R"({"status":1})"), false, R"({"status":1})", "unreadable reply"},
        {"error status", SimFault::reply(200, json, R"({"status":"error","message":"nope","detail":{"x":1}})"), false,
         R"({"status":"error","message":"nope","detail":{"x":1}})", "error answer from the back end"},
        {"no status", SimFault::reply(200, json, R"({"result":{"a":1}})"), false, R"({"result":{"a":1}})", "unreadable reply"},
        {"not JSON", SimFault::reply(200, "text/plain", "Service unavailable"), false, "{}", "unreadable reply"},
        {"empty body", SimFault::reply(200, json, ""), false, "{}", "unreadable reply"},
        {"a list", SimFault::reply(200, json, "[1,2]"), false, R"({"objects":[1,2]})", "unreadable reply"},
        {"a bare number", SimFault::reply(200, json, "42"), false, "{}", "unreadable reply"},
        {"HTML with 500", SimFault::html500(), false, "{}", "server error 500"},
        {"error reply of the back end", SimFault::errorReply(), false,
         R"({"status":"error","message":"simulated failure"})", "error answer from the back end"},
        {"UTF-8 JSON without charset", SimFault::reply(200, json, "{\"status\":\"ok\",\"result\":{\"d\":\"Z\xc3\xbcrich \xe2\x82\xac\"}}"),
         true, "{\"d\":\"Z\xc3\xbcrich \xe2\x82\xac\"}", ""},
        {"Latin-1 JSON without charset", SimFault::reply(200, json, "{\"status\":\"ok\",\"result\":{\"d\":\"Z\xfcrich\"}}"),
         true, "{\"d\":\"Z\xc3\xbcrich\"}", ""},
        {"Latin-1 named", SimFault::reply(200, "application/json; charset=ISO-8859-1", "{\"status\":\"ok\",\"result\":{\"d\":\"\xc3\xbc\"}}"),
         true, "{\"d\":\"\xc3\x83\xc2\xbc\"}", ""},
        {"no content type, UTF-8 bytes", SimFault::reply(200, "", "{\"status\":\"ok\",\"result\":{\"d\":\"\xc3\xbc\"}}"),
         true, "{\"d\":\"\xc3\x83\xc2\xbc\"}", ""},
        {"leading U+FEFF of a key and a value", SimFault::reply(200, json, "{\"status\":\"ok\",\"result\":{\"\xef\xbb\xbfk\":\"\xef\xbb\xbfv\",\"e\":\"\\ufeff\"}}"),
         true, "{\"\xef\xbb\xbfk\":\"\xef\xbb\xbfv\",\"e\":\"\xef\xbb\xbf\"}", ""},
        {"UTF-8 named, quoted", SimFault::reply(200, "application/json;charset=\"UTF-8\"", "{\"status\":\"ok\",\"result\":{\"d\":\"\xc3\xbc\"}}"),
         true, "{\"d\":\"\xc3\xbc\"}", ""},
        {"bytes above 127 under us-ascii", SimFault::reply(200, "application/json; charset=us-ascii", "{\"status\":\"ok\",\"result\":{\"d\":\"\xfc\"}}"),
         false, "{}", "unreadable reply"},
        {"invalid bytes under utf-8", SimFault::reply(200, "application/json; charset=utf-8", "{\"status\":\"ok\",\"result\":{\"d\":\"\xfc\"}}"),
         false, "{}", "unreadable reply"},
        {"dropped connection", SimFault::dropConnection(), false, "{}", "connection lost"},
        {"closed without an answer", SimFault::closeUnanswered(), false, "{}", "connection lost"},
        // The back end's error form counts as its answer only without an HTTP error status.
        {"error reply with HTTP 500", SimFault::reply(500, json, R"({"status":"error","message":"internal error"})"),
         false, R"({"status":"error","message":"internal error"})", "server error 500"},
        {"error reply with HTTP 404", SimFault::reply(404, json, R"({"status":"error","message":"no such resource"})"),
         false, R"({"status":"error","message":"no such resource"})", "HTTP error 404"},
        {"HTML with 200", SimFault::reply(200, "text/html", "<html><body>Login</body></html>"), false, "{}",
         "unreadable reply"},
    };
    // Every row goes through the same address and a single getFile call. Each assertion streams
    // c.name, so a failing message names its row.
    for (const auto &c : cases) {
        sim.setFault(kAddress, c.fault);
        auto outcome = getFile();
        // ASSERT stops at the first row whose ok-ness is wrong, because reading the other side of
        // the outcome would only add noise.
        ASSERT_EQ(outcome.isOk(), c.ok) << c.name;
        // An ok row is checked against the result's json and a failing row against the
        // ErrorResult's json. Both go through text(), so the json column holds the exact
        // serialized form.
        EXPECT_EQ(text(c.ok ? outcome.result().json : outcome.error().json), c.json) << c.name;
        if (!c.ok) {
            EXPECT_EQ(outcome.error().failure.describe().toStdString(), c.cause) << c.name;
        }
    }
}

// Values nested in a result keep their kinds: "n" reads back as an object, and the first element
// of its array "m" is an object too.
TEST_F(ReplyTest, NestedObjectsOfTheResultAreJsonObjects)
{
    sim.setFault(kAddress, SimFault::reply(200, "application/json", R"({"status":"ok","result":{"n":{"m":[{"k":1}]}}})"));
    auto outcome = getFile();
    ASSERT_TRUE(outcome.isOk());
    const JsonValue nested = outcome.result().json[QStringLiteral("n")];
    ASSERT_TRUE(nested.isObject());
    EXPECT_TRUE(nested.asObject()[QStringLiteral("m")].asArray().at(0).isObject());
}

TEST_F(ReplyTest, HugeBodyIsAnErrorResult)
{
    std::string body = R"({"status":"ok","result":{"blob":")";
    // The blob alone fills maxReplyBytes, so with the JSON around it the body is over the cap by
    // the length of that envelope.
    body.append(HttpTransport::maxReplyBytes, 'x');
    body += "\"}}";
    sim.setFault(kAddress, SimFault::reply(200, "application/json", body));
    auto outcome = getFile();
    ASSERT_TRUE(outcome.isError());
    EXPECT_TRUE(outcome.error().json.isEmpty());
    EXPECT_EQ(outcome.error().failure.describe(), "reply too large");
    // The connection of the cut-off reply is not reused in a broken state.
    sim.clearFault(kAddress);
    // With the fault cleared, the demo record comes back again. Success here shows the next
    // request gets through after the cut-off reply.
    EXPECT_TRUE(getFile().isOk());
}

TEST_F(ReplyTest, RefusedConnectionIsAnEmptyErrorResult)
{
    // With the simulator stopped, nothing listens on its port. The request never leaves, so
    // mayHaveArrived is false.
    sim.stop();
    auto outcome = getFile();
    ASSERT_TRUE(outcome.isError());
    EXPECT_TRUE(outcome.error().json.isEmpty());
    EXPECT_EQ(outcome.error().failure.describe(), "connection refused");
    EXPECT_FALSE(outcome.error().failure.mayHaveArrived());

    // Starts again from a fresh locator holding this session's user model. Only the configuration
    // is then replaced, so the user model stays registered while the URL changes.
    registerThread(QString::fromStdString(sessionId));
    auto configuration = std::make_shared<Configuration>();
    configuration->setResults(CommandLineResults::parse({QStringLiteral("--rest=") + unreachableUrl()}));
    ServiceLocator::instance().unregister<IConfiguration>();
    ServiceLocator::instance().registerSingleton<IConfiguration>(configuration);
    const auto unreachable = getFile();
    ASSERT_TRUE(unreachable.isError());
    EXPECT_EQ(unreachable.error().failure.describe(), "back end not reachable");
    EXPECT_FALSE(unreachable.error().failure.mayHaveArrived());
}

// With no IConfiguration registered, the call fails as "not sent", and the empty journal shows no
// request reached the simulator.
TEST_F(ReplyTest, MissingRegistrationIsAnErrorResultAndNothingIsSent)
{
    ServiceLocator::instance().unregister<IConfiguration>();
    auto outcome = getFile();
    ASSERT_TRUE(outcome.isError());
    EXPECT_EQ(outcome.error().failure.describe(), "not sent");
    EXPECT_TRUE(sim.journal().empty());
}

}  // namespace
