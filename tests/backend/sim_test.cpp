// The stand-in back end itself: body sizes, deeply nested parameters and its bounded journal.
#include "sim_fixture.h"

#include "backend/gateway/http_transport.h"
#include "backend/gateway/korvel_encoding.h"
#include "backend/persisters/file_persister.h"

#include <nlohmann/json.hpp>

namespace {

class SimTest : public SimFixture {
protected:
    // A gateway POST of exactly these form bytes, past the client's own JSON encoding.
    HttpResponse post(const QByteArray &body)
    {
        HttpRequest request;
        request.method = HttpRequest::Method::Post;
        request.url = QByteArray::fromStdString(sim.baseUrl() + "/rest/" + sessionId);
        request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
        request.body = body;
        return HttpTransport::perform(request);
    }

    static QByteArray form(const char *address, const QByteArray &json)
    {
        return QByteArray("address=") + address + "&data=" + KorvelEncoding::formComponent("base64:" + json.toBase64());
    }

    static std::string status(const HttpResponse &response)
    {
        auto reply = nlohmann::json::parse(response.body.toStdString(), nullptr, false);
        return reply.is_object() && reply.contains("status") ? reply["status"].dump() + " " + reply.value("message", "")
                                                             : "HTTP " + std::to_string(response.status);
    }
};

// A record is saved whole however large it is, up to the client's own 16 MiB cap.
TEST_F(SimTest, LargeRecordsAreSaved)
{
    FilePersisterGetFileByIdParameters get;
    get.file(QStringLiteral("#30:3"));
    for (qsizetype size : {6 * 1024, 2 * 1024 * 1024}) {
        auto record = filePersister().GetFileById(get);
        ASSERT_TRUE(record.isOk());
        const QString note(size, QLatin1Char('n'));
        record.result().json.set(QStringLiteral("note"), note);
        ASSERT_TRUE(filePersister().Save(FilePersisterSaveParameters::fromMap(record.result().json)).isOk()) << size;
        EXPECT_EQ(nlohmann::json::parse(*sim.store().fileRecord("#30:3"))["note"].get<std::string>().size(),
                  static_cast<size_t>(size));
    }
    // The journal keeps a cut body and the whole length.
    const JournalEntry save = lastRequest();
    EXPECT_GT(save.bodySize, 2u * 1024 * 1024);
    EXPECT_EQ(save.body.size(), 64u * 1024);
    EXPECT_EQ(save.body.substr(0, 30), "address=zd.file.persister.save");

    // Exactly the cap is read (an unknown third field is ignored); one byte more is refused.
    QByteArray body = form("zd.file.persister.get.file.by.id", R"({"file":"#30:0"})") + "&pad=";
    body.append(static_cast<qsizetype>(KorvelSim::kMaxBodyBytes) - body.size(), 'p');
    EXPECT_EQ(status(post(body)), "\"ok\" ");
    body.append('p');
    const HttpResponse refused = post(body);
    EXPECT_TRUE(refused.isOk());
    EXPECT_EQ(refused.status, 413);
}

TEST_F(SimTest, DeeplyNestedParametersGetAnErrorReply)
{
    const int levels = 100000;
    const QByteArray nested = QByteArray(levels, '[') + QByteArray(levels, ']');
    for (const char *address : {"zd.file.persister.get.file.by.id", "zd.file.persister.save"}) {
        const QByteArray json = R"({"file":"#30:0","@rid":"#30:0","deep":)" + nested + "}";
        EXPECT_EQ(status(post(form(address, json))), "\"error\" Parameters nested too deeply") << address;
    }
    // The object and its arrays: kMaxJsonDepth levels in all.
    const QByteArray allowed = QByteArray(KorvelSim::kMaxJsonDepth - 1, '[') + QByteArray(KorvelSim::kMaxJsonDepth - 1, ']');
    EXPECT_EQ(status(post(form("zd.file.persister.get.file.by.id", R"({"file":"#30:0","deep":)" + allowed + "}"))),
              "\"ok\" ");
}

TEST_F(SimTest, JournalKeepsTheLastEntriesWithCutBodies)
{
    sim.setJournalLimits(3, 10);
    for (int i = 0; i < 5; ++i)
        filePersister().GetFileById(FilePersisterGetFileByIdParameters());
    EXPECT_TRUE(sim.waitForRequests(5, std::chrono::seconds(0)));
    const auto journal = sim.journal();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal.front().sequence + 2, journal.back().sequence);
    for (const auto &entry : journal) {
        EXPECT_EQ(entry.body, "address=zd");
        EXPECT_GT(entry.bodySize, 10u);
    }
    sim.clearJournal();
    EXPECT_FALSE(sim.waitForRequests(1, std::chrono::seconds(0)));
}

}  // namespace
