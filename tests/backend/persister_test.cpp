/*
 * Tests persister calls against sim's demo data through SimFixture. It covers finding a customer
 * by name, collecting file ids by name and their path fragments, decoding the ids field from every
 * reply shape, building save parameters that carry the registered user, and the error outcome for
 * an unknown session. Each call returns an outcome that is either ok with a result or an error, so
 * the tests check isOk or isError before reading it.
 */
#include "sim_fixture.h"

#include "backend/persisters/customer_persister.h"
#include "backend/persisters/file_persister.h"

namespace {

class PersisterTest : public SimFixture {};

TEST_F(PersisterTest, CollectPathOverTheDemoData)
{
    CustomerPersisterGetCustomerByNameParameters customer;
    customer.name(QStringLiteral("Norvo"));
    auto found = customerPersister().GetCustomerByName(customer);
    ASSERT_TRUE(found.isOk());
    // The customer's @rid read here is used as the customer in the file query that follows.
    const QString rid = found.result().json.getString(QStringLiteral("@rid"));
    EXPECT_EQ(rid, QStringLiteral("#21:0"));

    FilePersisterGetFilesByNameParameters files;
    files.customer(rid);
    files.name(QStringLiteral("100200.pdf"));
    auto ids = filePersister().GetFilesByName(files);
    ASSERT_TRUE(ids.isOk());
    EXPECT_EQ(ids.result().ids(), QStringList({"#30:0", "#30:1", "#30:2"}));

    QStringList fragments;
    // The last id has no fragment, yet its outcome is still ok and its fragment is empty.
    for (const QString &id : {QStringLiteral("#30:0"), QStringLiteral("#30:2"), QStringLiteral("#30:5")}) {
        FilePersisterGetPhysicalPathFragmentByIdParameters path;
        path.file(id);
        auto fragment = filePersister().GetPhysicalPathFragmentById(path);
        ASSERT_TRUE(fragment.isOk());
        fragments << fragment.result().pathFragment();
    }
    EXPECT_EQ(fragments, QStringList({"/Shop/Norvo/Folders/", "/Archive/Norvo/2023/", ""}));
}

TEST_F(PersisterTest, IdsOfEveryShape)
{
    // Missing, empty or null ids decode to an empty list; a list holding a number, or a value that
    // is not a list, decodes to nullopt while the outcome stays ok.
    const std::pair<std::string, std::optional<QStringList>> cases[] = {
        {R"({"status":"ok","result":{}})", QStringList()},
        {R"({"status":"ok","result":{"ids":[]}})", QStringList()},
        {R"({"status":"ok","result":{"ids":null}})", QStringList()},
        {R"({"status":"ok","result":{"ids":["#1:1","#1:2"]}})", QStringList({"#1:1", "#1:2"})},
        {R"({"status":"ok","result":{"ids":["#1:1",2]}})", std::nullopt},
        {R"({"status":"ok","result":{"ids":"#1:1"}})", std::nullopt},
    };
    for (const auto &[reply, ids] : cases) {
        // Each reply replaces the one set on this route by the case before it.
        sim.setFault("zd.file.persister.get.files.by.name", SimFault::reply(200, "application/json", reply));
        auto outcome = filePersister().GetFilesByName(FilePersisterGetFilesByNameParameters());
        ASSERT_TRUE(outcome.isOk()) << reply;
        EXPECT_EQ(outcome.result().ids(), ids) << reply;
    }
}

TEST_F(PersisterTest, SaveParametersCarryTheRegisteredUser)
{
    JsonObject record = JsonObject::fromJsonString(
        QStringLiteral(R"({"@rid":"#30:0","@payload":{"user":"#9:9","extra":1},"limit":3})"));
    // fromMap keeps the other fields but replaces @payload with only the registered user's id,
    // dropping both the given user and extra; the expected text lists keys in sorted order, not
    // input order.
    EXPECT_EQ(FilePersisterSaveParameters::fromMap(record).json.toString(),
              QStringLiteral(R"({"@payload":{"user":"#5:0"},"@rid":"#30:0","limit":3})"));
    EXPECT_EQ(FilePersisterSaveParameters::fromMap(JsonObject()).json.toString(),
              QStringLiteral(R"({"@payload":{"user":"#5:0"}})"));

    // After registerThread replaces the thread's registration, the payload user follows the new
    // one.
    registerThread(QString(), QString());
    EXPECT_EQ(FilePersisterSaveParameters().json.toString(), QStringLiteral(R"({"@payload":{"user":""}})"));

    ServiceLocator::instance().unregister<ZDApiUserModel>();
    // Without a registered ZDApiUserModel, building the parameters throws std::logic_error instead
    // of sending them without a user.
    EXPECT_THROW(FilePersisterSaveParameters(), std::logic_error);
}

TEST_F(PersisterTest, UnknownSessionIsRefusedByTheStandIn)
{
    // Registering an unknown session makes the call come back as an error outcome whose status is
    // error.
    registerThread(QStringLiteral("no-such-session"));
    auto outcome = filePersister().GetFileById(FilePersisterGetFileByIdParameters());
    ASSERT_TRUE(outcome.isError());
    EXPECT_EQ(outcome.error().json.getString(QStringLiteral("status")), QStringLiteral("error"));
}

}  // namespace
