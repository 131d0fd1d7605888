// How replies of every kind end: the filled result or the expected ErrorResult.
#include "sim_fixture.h"

#include "backend/file_persister.h"
#include "backend/http_transport.h"

namespace {

const std::string kAddress = "zd.file.persister.get.file.by.id";

struct ReplyCase {
    const char *name;
    SimFault fault;
    bool ok;
    std::string json;  // the result's json when ok, else the ErrorResult's json
};

class ReplyTest : public SimFixture {
protected:
    RequestOutcome<FilePersisterGetFileByIdResult> getFile()
    {
        FilePersisterGetFileByIdParameters parameters;
        parameters.file(QStringLiteral("#30:0"));
        return filePersister().GetFileById(parameters);
    }
    static std::string text(const JsonObject &json) { return json.toString().toStdString(); }
};

TEST_F(ReplyTest, EachReplyGivesItsResultOrErrorResult)
{
    const std::string json = "application/json";
    const ReplyCase cases[] = {
        {"ok with result", SimFault::reply(200, json, R"({"status":"ok","result":{"a":1,"b":[1.5,{"c":"d"}]}})"), true,
         R"({"a":1,"b":[1.5,{"c":"d"}]})"},
        {"ok with empty result and HTTP 404", SimFault::reply(404, json, R"({"status":"ok","result":{}})"), true, "{}"},
        {"ok without result", SimFault::reply(200, json, R"({"status":"ok"})"), false, R"({"status":"ok"})"},
        {"ok with a list as result", SimFault::reply(200, json, R"({"status":"ok","result":[1]})"), false,
         R"({"status":"ok","result":[1]})"},
        {"upper-case OK", SimFault::reply(200, json, R"({"status":"OK","result":{}})"), false,
         R"({"status":"OK","result":{}})"},
        {"status as a number", SimFault::reply(200, json, R"({"status":1})"), false, R"({"status":1})"},
        {"error status", SimFault::reply(200, json, R"({"status":"error","message":"nope","detail":{"x":1}})"), false,
         R"({"status":"error","message":"nope","detail":{"x":1}})"},
        {"no status", SimFault::reply(200, json, R"({"result":{"a":1}})"), false, R"({"result":{"a":1}})"},
        {"not JSON", SimFault::reply(200, "text/plain", "Service unavailable"), false, "{}"},
        {"empty body", SimFault::reply(200, json, ""), false, "{}"},
        {"a list", SimFault::reply(200, json, "[1,2]"), false, R"({"objects":[1,2]})"},
        {"a bare number", SimFault::reply(200, json, "42"), false, "{}"},
        {"HTML with 500", SimFault::html500(), false, "{}"},
        {"error reply of the back end", SimFault::errorReply(), false,
         R"({"status":"error","message":"simulated failure"})"},
        {"UTF-8 JSON without charset", SimFault::reply(200, json, "{\"status\":\"ok\",\"result\":{\"d\":\"Z\xc3\xbcrich \xe2\x82\xac\"}}"),
         true, "{\"d\":\"Z\xc3\xbcrich \xe2\x82\xac\"}"},
        {"Latin-1 JSON without charset", SimFault::reply(200, json, "{\"status\":\"ok\",\"result\":{\"d\":\"Z\xfcrich\"}}"),
         true, "{\"d\":\"Z\xc3\xbcrich\"}"},
        {"Latin-1 named", SimFault::reply(200, "application/json; charset=ISO-8859-1", "{\"status\":\"ok\",\"result\":{\"d\":\"\xc3\xbc\"}}"),
         true, "{\"d\":\"\xc3\x83\xc2\xbc\"}"},
        {"no content type, UTF-8 bytes", SimFault::reply(200, "", "{\"status\":\"ok\",\"result\":{\"d\":\"\xc3\xbc\"}}"),
         true, "{\"d\":\"\xc3\x83\xc2\xbc\"}"},
        {"leading U+FEFF of a key and a value", SimFault::reply(200, json, "{\"status\":\"ok\",\"result\":{\"\xef\xbb\xbfk\":\"\xef\xbb\xbfv\",\"e\":\"\\ufeff\"}}"),
         true, "{\"\xef\xbb\xbfk\":\"\xef\xbb\xbfv\",\"e\":\"\xef\xbb\xbf\"}"},
        {"UTF-8 named, quoted", SimFault::reply(200, "application/json;charset=\"UTF-8\"", "{\"status\":\"ok\",\"result\":{\"d\":\"\xc3\xbc\"}}"),
         true, "{\"d\":\"\xc3\xbc\"}"},
        {"bytes above 127 under us-ascii", SimFault::reply(200, "application/json; charset=us-ascii", "{\"status\":\"ok\",\"result\":{\"d\":\"\xfc\"}}"),
         false, "{}"},
        {"invalid bytes under utf-8", SimFault::reply(200, "application/json; charset=utf-8", "{\"status\":\"ok\",\"result\":{\"d\":\"\xfc\"}}"),
         false, "{}"},
        {"dropped connection", SimFault::dropConnection(), false, "{}"},
    };
    for (const auto &c : cases) {
        sim.setFault(kAddress, c.fault);
        auto outcome = getFile();
        ASSERT_EQ(outcome.isOk(), c.ok) << c.name;
        EXPECT_EQ(text(c.ok ? outcome.result().json : outcome.error().json), c.json) << c.name;
    }
}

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
    body.append(HttpTransport::maxReplyBytes, 'x');
    body += "\"}}";
    sim.setFault(kAddress, SimFault::reply(200, "application/json", body));
    auto outcome = getFile();
    ASSERT_TRUE(outcome.isError());
    EXPECT_TRUE(outcome.error().json.isEmpty());
    // The connection of the cut-off reply is not reused in a broken state.
    sim.clearFault(kAddress);
    EXPECT_TRUE(getFile().isOk());
}

TEST_F(ReplyTest, RefusedConnectionIsAnEmptyErrorResult)
{
    sim.stop();
    auto outcome = getFile();
    ASSERT_TRUE(outcome.isError());
    EXPECT_TRUE(outcome.error().json.isEmpty());
}

TEST_F(ReplyTest, MissingRegistrationIsAnErrorResultAndNothingIsSent)
{
    ServiceLocator::instance().unregister<IConfiguration>();
    auto outcome = getFile();
    EXPECT_TRUE(outcome.isError());
    EXPECT_TRUE(sim.journal().empty());
}

}  // namespace
