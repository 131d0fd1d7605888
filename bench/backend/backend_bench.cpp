// 10,000 "get file by id" requests through the client against the stand-in on loopback,
// compared in the same run with a plain libcurl keep-alive loop that posts the same bytes to
// the same endpoint. Rounds alternate between the two; the best round of each counts. Saves,
// which take a new connection each, are timed beside them.
//   backend_bench [requests] [rounds]     exit code 1 when the client reaches less than 0.8
#include "korvel_sim.h"

#include "backend/config/configuration.h"
#include "backend/gateway/http_transport.h"
#include "backend/gateway/korvel_encoding.h"
#include "backend/persisters/file_persister.h"
#include "backend/users/zd_api_user_model.h"
#include "foundation/json/json_object.h"
#include "foundation/platform/service_locator.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// libcurl write callback: appends each received chunk to the std::string given as
// CURLOPT_WRITEDATA and returns the full byte count, since returning fewer bytes makes libcurl end
// the transfer with an error.
size_t collect(char *data, size_t size, size_t count, void *user)
{
    static_cast<std::string *>(user)->append(data, size * count);
    return size * count;
}

// Requests per second of the client's get-file-by-id path. filePersister() reads the configuration
// and user model from the service locator, so main must register both before the first call. Any
// failed reply ends the process with exit code 2. For example, 10,000 requests in 2.5 s gives
// 4,000.
double clientRound(int requests)
{
    FilePersisterGetFileByIdParameters parameters;
    parameters.file(QStringLiteral("#30:3"));
    parameters.withFingerprint(false);
    // The clock starts after the parameters are built, so only the requests are timed.
    auto start = Clock::now();
    for (int i = 0; i < requests; ++i) {
        auto outcome = filePersister().GetFileById(parameters);
        if (!outcome.isOk()) {
            std::fprintf(stderr, "client request failed\n");
            std::exit(2);
        }
    }
    return requests / std::chrono::duration<double>(Clock::now() - start).count();
}

// Saves of the same record: each goes over a new connection (sent at most once).
double saveRound(int requests)
{
    FilePersisterGetFileByIdParameters get;
    get.file(QStringLiteral("#30:3"));
    // The record is read once, outside the timed loop, and the same save parameters are sent each
    // time, so the rate counts saves alone.
    const FilePersisterSaveParameters save = FilePersisterSaveParameters::fromMap(filePersister().GetFileById(get).result().json);
    auto start = Clock::now();
    for (int i = 0; i < requests; ++i) {
        if (!filePersister().Save(save).isOk()) {
            std::fprintf(stderr, "save failed\n");
            std::exit(2);
        }
    }
    return requests / std::chrono::duration<double>(Clock::now() - start).count();
}

// The transport alone with the same bytes: tells the transport's share from the JSON work.
double transportRound(const std::string &url, const std::string &body, int requests)
{
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = QByteArray::fromStdString(url);
    request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
    request.body = QByteArray::fromStdString(body);
    request.idempotent = true;  // a read: it keeps the connection, as the client's reads do
    auto start = Clock::now();
    for (int i = 0; i < requests; ++i) {
        if (!HttpTransport::perform(request).isOk()) {
            std::fprintf(stderr, "transport request failed\n");
            std::exit(2);
        }
    }
    return requests / std::chrono::duration<double>(Clock::now() - start).count();
}

// Decoding alone: microseconds per JsonObject::fromJsonString of the reply text.
double decodeMicros(const QString &reply, int count)
{
    // Summing the key counts uses every decoded result, and the sum also gives the check below: a
    // reply that decodes to no keys exits with code 2.
    qsizetype keys = 0;
    auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        keys += JsonObject::fromJsonString(reply).size();
    // The figure is the average per decode. For example, 10,000 decodes taking 25,000 us in all
    // give 2.5 us.
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
    if (keys == 0) {
        std::fprintf(stderr, "reply decoded to nothing\n");
        std::exit(2);
    }
    return micros;
}

double curlRound(CURL *curl, const std::string &url, const std::string &body, int requests)
{
    // The empty "Expect:" header stops libcurl from adding Expect: 100-continue to the POST, so no
    // request waits for an interim reply.
    curl_slist *headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    headers = curl_slist_append(headers, "Expect:");
    std::string reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // libcurl does not copy POSTFIELDS, so body must outlive every perform call. main's string
    // does.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    auto start = Clock::now();
    // The one easy handle is reused for every request and every round, so libcurl keeps its
    // connection alive between them.
    for (int i = 0; i < requests; ++i) {
        reply.clear();
        // A request counts only if libcurl reports success and the reply text contains "ok" in
        // quotes somewhere.
        if (curl_easy_perform(curl) != CURLE_OK || reply.find("\"ok\"") == std::string::npos) {
            std::fprintf(stderr, "plain request failed\n");
            std::exit(2);
        }
    }
    double rate = requests / std::chrono::duration<double>(Clock::now() - start).count();
    // The handle still points at the freed list after this, but the next round sets a new list
    // before it performs.
    curl_slist_free_all(headers);
    return rate;
}

}  // namespace

int main(int argc, char **argv)
{
    // atoi turns text that is not a number into 0. With 0 rounds, both bests stay 0, the ratio is
    // 0/0, which is NaN, and the comparison at the end fails, so the exit code is 1.
    const int requests = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

    KorvelSim sim;
    sim.loadDemo();
    sim.start();
    // The same session goes into the client's user model and into the plain loop's URL path, so
    // both sides reach the same endpoint.
    const std::string session = *sim.store().createSession("demo");

    auto configuration = std::make_shared<Configuration>();
    configuration->setResults(CommandLineResults::parse({QString::fromStdString("--rest=" + sim.baseUrl())}));
    ServiceLocator::instance().registerSingleton<IConfiguration>(configuration);
    auto user = std::make_shared<ZDApiUserModel>();
    user->setSessionId(QString::fromStdString(session));
    user->setUserId(QStringLiteral("#5:0"));
    ServiceLocator::instance().registerSingleton<ZDApiUserModel>(user);

    // This is the get-file-by-id request built by hand: a form-encoded body whose address field
    // names the call and whose data field carries the JSON as base64.
    const std::string url = sim.baseUrl() + "/rest/" + session;
    const QByteArray json = R"({"file":"#30:3","_withFingerprint":false})";
    const std::string body = "address=zd.file.persister.get.file.by.id&data="
                             + KorvelEncoding::formComponent("base64:" + json.toBase64()).toStdString();

    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL *curl = curl_easy_init();
    // 200 requests on each side before any timing keep connection setup out of the rounds.
    clientRound(200);  // warm both connections
    curlRound(curl, url, body, 200);

    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = QByteArray::fromStdString(url);
    request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
    request.body = QByteArray::fromStdString(body);
    request.idempotent = true;
    // One reply text is taken before the rounds and decoded again and again by decodeMicros. If
    // the transport gives no text, value_or leaves it empty.
    const QString reply = HttpTransport::perform(request).text().value_or(QString());

    double bestClient = 0, bestCurl = 0, bestDecode = 1e9, bestSaves = 0;
    for (int round = 0; round < rounds; ++round) {
        sim.clearJournal();
        double plain = curlRound(curl, url, body, requests);
        double client = clientRound(requests);
        double transport = transportRound(url, body, requests);
        double decode = decodeMicros(reply, requests);
        // Saves run at a tenth of the count: 10,000 requests give 1,000 saves. With fewer than 10
        // requests no save runs and the rate is 0.
        double saves = saveRound(requests / 10);
        std::printf("round %d: plain libcurl %.0f req/s, client %.0f req/s (transport alone %.0f req/s, decoding the "
                    "%lld-character reply %.2f us); saves %.0f req/s\n",
                    round + 1, plain, client, transport, static_cast<long long>(reply.size()), decode, saves);
        // For decoding the lowest time is best; for the three rates the highest is best.
        bestDecode = std::min(bestDecode, decode);
        bestSaves = std::max(bestSaves, saves);
        std::fflush(stdout);
        bestCurl = std::max(bestCurl, plain);
        bestClient = std::max(bestClient, client);
    }
    curl_easy_cleanup(curl);
    ServiceLocator::instance().reset();
    sim.stop();

    // Example: client 3,600 req/s against libcurl 4,000 req/s gives 0.90 and exit code 0; 3,000
    // against 4,000 gives 0.75 and exit code 1.
    const double ratio = bestClient / bestCurl;
    std::printf("best: plain libcurl %.0f req/s, client %.0f req/s, ratio %.2f (goal >= 0.80); decoding %.2f us; "
                "saves %.0f req/s\n",
                bestCurl, bestClient, ratio, bestDecode, bestSaves);
    return ratio >= 0.8 ? 0 : 1;
}
