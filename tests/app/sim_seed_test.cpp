/*
 * Checks how KorvelSim serves a seed through its gateway, and how SimSeed::loadText validates seed
 * text. The seed covers customers, users, files with their stored records, path fragments and
 * faults keyed by a request parameter. SimSeedTest loads seed.json, starts the server and builds a
 * SimClient with a session taken from the store. The helpers files, path and read wrap three
 * gateway addresses. okResult checks for status "ok" and unwraps the result. seedFileRecord reads
 * the raw seed so served records can be compared with what the seed wrote.
 */
#include "app_test_files.h"
#include "sim_client.h"

#include "sim_seed.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A missing status fails the check and prints the reply. A missing result gives an empty object,
// so later member lookups on the copy yield null instead of throwing.
Json okResult(const Json &reply)
{
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    return reply.value("result", Json::object());
}

bool isError(const Json &reply) { return reply.value("status", "") == "error"; }

// Reparses the fixture on each call and returns null for a rid the seed lacks, which makes any
// comparison fail.
Json seedFileRecord(const std::string &rid)
{
    std::ifstream in(appFixture("seed.json").toStdString());
    const Json seed = Json::parse(in);
    for (const Json &file : seed["files"])
        if (file["rid"] == rid)
            return file["record"];
    return nullptr;
}

class SimSeedTest : public testing::Test {
protected:
    void SetUp() override
    {
        sim.loadSeed(appFixture("seed.json").toStdString());
        sim.start();
        client = std::make_unique<SimClient>("127.0.0.1", sim.port(), *sim.store().createSession("demo"));
    }
    void TearDown() override { sim.stop(); }

    // File lookups always use customer #21:0.
    Json files(const std::string &name) { return client->gateway("zd.file.persister.get.files.by.name", {{"customer", "#21:0"}, {"name", name}}); }
    Json path(const std::string &rid) { return client->gateway("zd.file.persister.get.physical.path.fragment.by.id", {{"file", rid}}); }
    Json read(const std::string &rid) { return client->gateway("zd.file.persister.get.file.by.id", {{"file", rid}, {"_withFingerprint", false}}); }

    KorvelSim sim;
    std::unique_ptr<SimClient> client;
};

TEST_F(SimSeedTest, CustomersUsersAndFiles)
{
    EXPECT_TRUE(sim.store().login("demo", "norvo-demo").has_value());
    EXPECT_FALSE(sim.store().login("demo", "wrong").has_value());
    EXPECT_EQ(okResult(client->gateway("zd.customer.persister.get.customer.by.name", {{"name", "Norvo"}})),
              Json::parse(R"({"@rid":"#21:0","@class":"Customer","name":"Norvo","city":"Zwolle"})"));
    // A customer without a record of its own gets the plain one.
    EXPECT_EQ(okResult(client->gateway("zd.customer.persister.get.customer.by.name", {{"name", "Oskeldam"}})),
              Json::parse(R"({"@rid":"#21:1","name":"Oskeldam"})"));

    // Only the customer's own files, in the seed's order.
    EXPECT_EQ(okResult(files("100100.pdf"))["ids"], Json::parse(R"(["#30:0","#30:1"])"));
    // A name with no file for this customer gives an empty id list, not an error.
    EXPECT_EQ(okResult(files("100400.pdf"))["ids"], Json::parse(R"(["#30:4","#30:5","#30:6"])"));
    EXPECT_EQ(okResult(files("100600.pdf"))["ids"], Json::array());
    EXPECT_EQ(okResult(path("#30:1"))["pathFragment"], "/Archive/Norvo/2023/");

    // Records are served as the seed wrote them: reals, nesting, control and non-ASCII characters.
    for (const char *rid : {"#30:11", "#30:12", "#30:13", "#30:14", "#30:15"})
        EXPECT_EQ(okResult(read(rid)), seedFileRecord(rid)) << rid;
    // A seed record without a limit member is served without it, not with a default.
    EXPECT_FALSE(okResult(read("#30:11")).contains("shop_order_amount_limit"));
    // dump shows "12.0", so a real written in the seed stays a real rather than becoming 12.
    EXPECT_EQ(okResult(read("#30:12"))["shop_order_amount_limit"].dump(), "12.0");
    EXPECT_EQ(okResult(read("#30:13"))["media_omschrijving"], "Tab\there, CR\rLF\nthere, ESC\x1b end");
}

// Faults from the seed are keyed by their parameter value, so the same address succeeds for other
// keys.
TEST_F(SimSeedTest, FaultsKeyedByTheirParameter)
{
    EXPECT_TRUE(isError(files("100500.pdf")));
    EXPECT_EQ(okResult(files("100100.pdf"))["ids"].size(), 2u);

    EXPECT_TRUE(isError(path("#30:8")));
    EXPECT_EQ(okResult(path("#30:9"))["pathFragment"], "/Shop/Norvo/Leesfout/");
    EXPECT_TRUE(isError(read("#30:9")));

    // The first read passes, every later one fails.
    EXPECT_EQ(okResult(read("#30:16"))["shop_order_amount_limit"], 5);
    EXPECT_TRUE(isError(read("#30:16")));
    EXPECT_TRUE(isError(read("#30:16")));

    // A failing save changes nothing; another record saves.
    Json record = okResult(read("#30:10"));
    record["shop_order_amount_limit"] = 7;
    // The save fault on #30:10 answers error, and the stored limit stays 3.
    EXPECT_TRUE(isError(client->gateway("zd.file.persister.save", record)));
    EXPECT_EQ(okResult(read("#30:10"))["shop_order_amount_limit"], 3);
    record = okResult(read("#30:3"));
    record["shop_order_amount_limit"] = 12;
    // Only okResult's status check matters here, so its return value is ignored.
    okResult(client->gateway("zd.file.persister.save", record));
    EXPECT_EQ(okResult(read("#30:3"))["shop_order_amount_limit"], 12);

    // Keyed faults can be set and cleared at run time too.
    sim.setFault("zd.file.persister.get.file.by.id", "#30:0", SimFault::errorReply());
    EXPECT_TRUE(isError(read("#30:0")));
    sim.clearFault("zd.file.persister.get.file.by.id", "#30:0");
    okResult(read("#30:0"));
    sim.clearFaults();
    okResult(files("100500.pdf"));
}

// A file record gets an "@rid" from its entry, placed before the record's own members. A record
// whose "@rid" already matches is accepted. A missing or null pathFragment leaves no fragment. Two
// files of one name are both listed in seed order.
TEST(SimSeedLoadTest, DefaultsForRecords)
{
    KorvelSim sim;
    SimSeed::loadText(sim, R"({
        "customers": [{"rid": "#1:0", "name": "C", "record": {"name": "C"}}],
        "files": [{"rid": "#2:0", "customer": "#1:0", "name": "a.pdf", "record": {"x": 1}},
                  {"rid": "#2:1", "customer": "#1:0", "name": "a.pdf", "pathFragment": null, "record": {"@rid": "#2:1"}}]})");
    // A customer record without "@rid" stays so: a failure the worker must catch.
    EXPECT_EQ(*sim.store().customerByName("C"), R"({"name":"C"})");
    EXPECT_EQ(*sim.store().fileRecord("#2:0"), R"({"@rid":"#2:0","x":1})");
    EXPECT_FALSE(sim.store().pathFragment("#2:0").has_value());
    EXPECT_FALSE(sim.store().pathFragment("#2:1").has_value());
    EXPECT_EQ(sim.store().fileIdsByName("#1:0", "a.pdf"), (std::vector<std::string>{"#2:0", "#2:1"}));
}

// Each case names the failing place as a dotted path from "seed" and leaves nothing loaded. The
// cases include a misspelt member, a user naming an unknown customer, a fault on an address
// without a key parameter and a negative passFirst.
TEST(SimSeedLoadTest, AFaultySeedNamesThePlaceAndLoadsNothing)
{
    const std::string customer = R"("customers": [{"rid": "#1:0", "name": "C"}])";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1]", "seed: must be an object"},
        {"{", "seed: not a JSON text"},
        {R"({"customer": []})", "seed.customer: is not a known member"},
        {R"({"customers": {}})", "seed.customers: must be a list"},
        {R"({"customers": [{"rid": "#1:0"}]})", "seed.customers[0].name: must be a text"},
        {"{" + customer + R"(, "users": [{"rid": "#5:0", "name": "u", "email": "e", "password": "p", "customer": "#9:9"}]})",
         "seed.users[0].customer: names no customer of the seed"},
        {"{" + customer + R"(, "files": [{"rid": "#2:0", "customer": "#1:0", "name": "a.pdf", "pathFragmnet": "/Shop/", "record": {}}]})",
         "seed.files[0].pathFragmnet: is not a known member"},
        {"{" + customer + R"(, "files": [{"rid": "#2:0", "customer": "#1:0", "name": "a.pdf", "record": {"@rid": "#2:1"}}]})",
         "seed.files[0].record: has an \"@rid\" other than #2:0"},
        {"{" + customer + R"(, "files": [{"rid": "#2:0", "customer": "#1:0", "name": "a.pdf"}]})",
         "seed.files[0].record: must be an object"},
        {R"({"faults": [{"address": "api/version", "key": "x", "fault": "errorReply"}]})",
         "seed.faults[0].address: has no key parameter"},
        {R"({"faults": [{"address": "zd.file.persister.save", "key": "x", "fault": "explode"}]})",
         "seed.faults[0].fault: is not one of errorReply, html500, dropConnection, hold, delay, reply"},
        {R"({"faults": [{"address": "zd.file.persister.save", "key": "x", "fault": "errorReply", "passFirst": -1}]})",
         "seed.faults[0].passFirst: must be a whole number from 0"},
    };
    for (const auto &[text, message] : cases) {
        // A fresh instance per case, so one case's partial load cannot show in the next.
        KorvelSim sim;
        try {
            SimSeed::loadText(sim, text);
            // Reached only when loadText accepted the text.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()), message) << text;
        }
        // Several cases have a valid customers list before the failing part, so this shows that
        // the customer is not kept when a later part fails.
        EXPECT_FALSE(sim.store().customerByName("C").has_value()) << text;
    }

    KorvelSim sim;
    // A seed file that cannot be opened also throws std::runtime_error.
    EXPECT_THROW(sim.loadSeed("/nonexistent/seed.json"), std::runtime_error);
}

}  // namespace
