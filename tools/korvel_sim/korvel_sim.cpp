/*
 * Runs an HTTP server that imitates the backend for tests. It records each request in a bounded
 * journal, can inject faults per address, and answers version, login, password-reset and
 * form-encoded rest calls from a KorvelStore. start() binds and runs the cpp-httplib server on its
 * own thread, and every route ends in handle(), which journals first and then dispatches by path.
 * Test threads and handler threads share state guarded by m_mutex; m_changed wakes waiters when a
 * request is journaled, a hold begins or holds are released. stop() must free held requests and
 * end idle keep-alive sockets before it joins the server thread.
 */
#include "korvel_sim.h"

#include "demo_data.h"
#include "sim_codec.h"
#include "sim_gateway_request.h"
#include "sim_seed.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

const char *kJson = "application/json";

void replyJson(httplib::Response &response, const Json &body, int status = 200)
{
    response.status = status;
    response.set_content(body.dump(), kJson);
}

// Every JSON answer carries status ok or error. Error replies still use HTTP 200 unless the caller
// passes another status.
Json okReply(Json result) { return Json{{"status", "ok"}, {"result", std::move(result)}}; }
Json errorReply(const std::string &message) { return Json{{"status", "error"}, {"message", message}}; }

// Reads the port from an IPv4 or IPv6 address. Any other family gives -1, which matches no bound
// port, so the caller skips that socket.
int portOf(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in *>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port);
    return -1;
}

// Ends the server side of every connection to this port (or only the one from peerPort). The
// server's workers wait out an idle keep-alive connection otherwise, so that a stop would take as
// long as the keep-alive timeout. Only sockets whose own port is the server's are touched: the
// client side of a connection has an ephemeral local port. shutdown() leaves closing the
// descriptor to the server.
void shutdownAcceptedSockets(int port, int peerPort = -1)
{
    // Walks this process's own descriptor table. If the table cannot be opened, no socket is shut
    // down.
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return;
    while (dirent *entry = readdir(dir)) {
        char *end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        // Skips entries that are not plain numbers, such as . and .., and skips the descriptor of
        // the directory stream itself.
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir))
            continue;
        struct stat info {};
        if (fstat(static_cast<int>(fd), &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        int listening = 0;
        socklen_t length = sizeof listening;
        // Listening sockets are skipped, so only accepted connections are ended here.
        if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || listening)
            continue;
        sockaddr_storage address {};
        socklen_t addressLength = sizeof address;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr *>(&address), &addressLength) != 0
            || portOf(address) != port)
            continue;
        // With peerPort set, only the connection from that client port is ended. For example, port
        // 8080 with peerPort 51234 shuts down just that one client's socket.
        if (peerPort >= 0) {
            addressLength = sizeof address;
            if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr *>(&address), &addressLength) != 0
                || portOf(address) != peerPort)
                continue;
        }
        shutdown(static_cast<int>(fd), SHUT_RDWR);
    }
    closedir(dir);
}

// Lowercases byte by byte. The cast to unsigned char keeps bytes above 127 from reaching tolower
// as negative values.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// Scans in received order, so with a duplicated header the first value wins. A missing header
// gives an empty string, the same as a header sent with an empty value.
std::string JournalEntry::header(const std::string &name) const
{
    for (const auto &[key, value] : headers)
        if (lower(key) == lower(name))
            return value;
    return {};
}

// Compares names case-insensitively, so a header sent twice under different casings counts 2.
size_t JournalEntry::headerCount(const std::string &name) const
{
    return static_cast<size_t>(std::count_if(headers.begin(), headers.end(),
                                             [&](const auto &h) { return lower(h.first) == lower(name); }));
}

KorvelSim::KorvelSim(const std::string &dbPath) : m_store(dbPath) {}

// Destruction stops the server, so a test need not call stop() itself.
KorvelSim::~KorvelSim() { stop(); }

void KorvelSim::loadDemo() { DemoData::load(m_store); }

void KorvelSim::loadSeed(const std::string &path) { SimSeed::loadFile(*this, path); }

// The journal file is opened before the lock is taken, so a slow open does not block request
// handlers. Assigning the new file destroys any previous one.
void KorvelSim::setJournalFile(const std::string &path)
{
    auto file = std::make_unique<SimJournalFile>(path);
    std::lock_guard lock(m_mutex);
    m_journalFile = std::move(file);
}

void KorvelSim::setApiLevel(const std::string &level)
{
    std::lock_guard lock(m_mutex);
    m_apiLevel = level;
}

// Returns the port actually bound. Calling start() twice without stop() in between throws.
int KorvelSim::start(const std::string &host, int port)
{
    if (m_server)
        throw std::logic_error("korvel_sim: already started");
    m_server = std::make_unique<httplib::Server>();
    // Enough workers for held requests beside normal traffic.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(16); };
    // A very high keep-alive count keeps a client's connection open across practically all of its
    // requests.
    m_server->set_keep_alive_max_count(1000000);
    m_server->set_keep_alive_timeout(30);
    m_server->set_tcp_nodelay(true);  // no delayed-ACK stalls between a reply's header and body writes
    auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        handle(request, request.body, response);
    };
    // Gateway bodies are read here rather than by the server, which refuses form bodies over
    // 8 KiB; up to the client's reply cap is taken (more gets 413 from the payload limit).
    m_server->set_payload_max_length(kMaxBodyBytes);
    // For multipart bodies the parts are read and thrown away. body stays empty, so handleRest
    // finds no form fields.
    m_server->Post("/rest/.*", [this](const httplib::Request &request, httplib::Response &response,
                                      const httplib::ContentReader &read) {
        std::string body;
        const bool complete = request.is_multipart_form_data()
            ? read([](const httplib::MultipartFormData &) { return true; }, [](const char *, size_t) { return true; })
            : read([&](const char *data, size_t length) {
                  body.append(data, length);
                  return true;
              });
        if (complete)
            handle(request, body, response);  // else the server answers with the read's status
    });
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Delete(".*", handler);

    m_host = host;
    // Port 0 lets the system pick any free port. bind_to_any_port reports failure as a value of 0
    // or less.
    if (port == 0) {
        m_port = m_server->bind_to_any_port(host);
        if (m_port <= 0) {
            // Resetting m_server on a bind failure leaves the object as if never started. stop()
            // then does nothing, and start() may be tried again.
            m_server.reset();
            throw std::runtime_error("korvel_sim: cannot bind to " + host);
        }
    } else {
        if (!m_server->bind_to_port(host, port)) {
            m_server.reset();
            throw std::runtime_error("korvel_sim: cannot bind to " + host + ":" + std::to_string(port));
        }
        m_port = port;
    }
    {
        std::lock_guard lock(m_mutex);
        // Cleared here so that a sim started again after stop() holds requests again, instead of
        // releasing them at once.
        m_stopping = false;
    }
    m_packageServer.start();
    // A stop() before the server runs would not end it, so this waits until it runs (or its thread
    // has already given up), however long a busy machine takes to get there.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    // ended covers a listen_after_bind that returns without ever running, which would otherwise
    // leave the loop below waiting forever. It is a shared flag, so the thread never refers to a
    // local of start().
    m_thread = std::thread([this, ended] {
        m_server->listen_after_bind();
        *ended = true;
    });
    while (!m_server->is_running() && !*ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void KorvelSim::stop()
{
    if (!m_server)
        return;
    {
        std::lock_guard lock(m_mutex);
        // Setting m_stopping and bumping the generation before stopping the server wakes every
        // held request, so the workers can finish. Without this, the join below could wait on a
        // hold forever.
        m_stopping = true;
        ++m_releaseGeneration;
    }
    m_changed.notify_all();
    m_packageServer.stop();
    m_server->stop();
    // Ends idle keep-alive connections, so the join does not wait out the 30-second keep-alive
    // timeout.
    shutdownAcceptedSockets(m_port);
    if (m_thread.joinable())
        m_thread.join();
    // After the reset, a second stop() returns early and start() may run again.
    m_server.reset();
}

std::string KorvelSim::baseUrl() const { return "http://" + m_host + ":" + std::to_string(m_port); }

std::vector<JournalEntry> KorvelSim::journal() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock, so the caller can read it while handlers keep
    // appending.
    return std::vector<JournalEntry>(m_journal.begin(), m_journal.end());
}

void KorvelSim::clearJournal()
{
    std::lock_guard lock(m_mutex);
    m_journal.clear();
    // Resetting the count makes waitForRequests count from zero again after a clear.
    m_journaled = 0;
}

void KorvelSim::setJournalLimits(size_t maxEntries, size_t maxBodyBytes)
{
    std::lock_guard lock(m_mutex);
    // At least one entry is always kept, so a limit of 0 becomes 1. Existing entries are trimmed
    // at once: the oldest are dropped first and bodies are cut to the new limit, while bodySize
    // keeps the full length.
    m_journalMaxEntries = std::max<size_t>(maxEntries, 1);
    m_journalMaxBody = maxBodyBytes;
    while (m_journal.size() > m_journalMaxEntries)
        m_journal.pop_front();
    for (JournalEntry &entry : m_journal)
        if (entry.body.size() > m_journalMaxBody)
            entry.body.resize(m_journalMaxBody);
}

bool KorvelSim::waitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // m_journaled counts every request journaled since the last clear, including entries the limit
    // has already dropped. Waiting for 5 therefore works with an entry limit of 3.
    return m_changed.wait_for(lock, timeout, [&] { return m_journaled >= count; });
}

void KorvelSim::setFault(const std::string &address, SimFault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults[address] = std::move(fault);
}

void KorvelSim::clearFault(const std::string &address)
{
    std::lock_guard lock(m_mutex);
    m_faults.erase(address);
}

void KorvelSim::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    m_keyedFaults.clear();
}

void KorvelSim::setFault(const std::string &address, const std::string &key, SimFault fault, int passFirst)
{
    std::lock_guard lock(m_mutex);
    // Setting a keyed fault again restarts its count at 0.
    m_keyedFaults[{address, key}] = KeyedFault{std::move(fault), passFirst, 0};
}

void KorvelSim::clearFault(const std::string &address, const std::string &key)
{
    std::lock_guard lock(m_mutex);
    m_keyedFaults.erase({address, key});
}

void KorvelSim::releaseHeld()
{
    {
        std::lock_guard lock(m_mutex);
        // Bumping the generation frees every request held until now. Requests that arrive
        // afterwards wait for the next release.
        ++m_releaseGeneration;
    }
    m_changed.notify_all();
}

size_t KorvelSim::heldCount() const
{
    std::lock_guard lock(m_mutex);
    return m_held;
}

bool KorvelSim::waitForHeld(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_held >= count; });
}

// Returns true when the caller should go on and answer normally. Returns false when the response
// is already set or the connection has been ended. A keyed fault is looked for only when a body is
// given and keyed faults exist.
bool KorvelSim::applyFault(const std::string &address, int remotePort, httplib::Response &response,
                           const std::string *body)
{
    std::unique_lock lock(m_mutex);
    const SimFault *chosen = nullptr;
    if (body && !m_keyedFaults.empty()) {
        auto keyed = m_keyedFaults.find({address, SimGatewayRequest::fromBody(*body).faultKey()});
        // seen counts every matching request, including those let through. With passFirst 2, the
        // requests seen as 0 and 1 pass and the third onward gets the fault. A keyed fault that
        // lets a request pass still leaves a plain fault for the address to apply.
        if (keyed != m_keyedFaults.end() && keyed->second.seen++ >= keyed->second.passFirst)
            chosen = &keyed->second.fault;
    }
    if (!chosen) {
        auto it = m_faults.find(address);
        if (it == m_faults.end())
            return true;
        chosen = &it->second;
    }
    // The fault is copied so the lock can be dropped before replying. Another thread may change or
    // erase the map entry in the meantime.
    SimFault fault = *chosen;
    switch (fault.kind) {
    case SimFault::Kind::ErrorReply:
        lock.unlock();
        replyJson(response, errorReply("simulated failure"));
        return false;
    case SimFault::Kind::Html500:
        lock.unlock();
        response.status = 500;
        response.set_content("<!DOCTYPE html><html><head><title>500 Internal Server Error</title></head>"
                             "<body><h1>Internal Server Error</h1></body></html>",
                             "text/html; charset=utf-8");
        return false;
    case SimFault::Kind::DropConnection:
        lock.unlock();
        // The headers promise a body that never comes: the provider's refusal closes the socket.
        response.set_content_provider(
            64, kJson, [](size_t, size_t, httplib::DataSink &) { return false; });
        return false;
    case SimFault::Kind::CloseUnanswered:
        lock.unlock();
        // The request has been read; the client gets no byte of an answer. (The server's attempt
        // to write the empty answer then fails on the closed socket.)
        shutdownAcceptedSockets(m_port, remotePort);
        return false;
    case SimFault::Kind::Delay:
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
        return true;
    // m_mutex is held only while counting; the wait releases it during the hold. Comparing with
    // the generation seen on entry means only a releaseHeld() or stop() after this point frees the
    // request.
    case SimFault::Kind::Hold: {
        long generation = m_releaseGeneration;
        ++m_held;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_stopping || m_releaseGeneration != generation; });
        --m_held;
        return true;
    }
    case SimFault::Kind::Reply:
        lock.unlock();
        response.status = fault.status;
        response.set_content(fault.body, fault.contentType);
        return false;
    }
    // Reached only if kind holds a value outside its listed cases.
    return true;
}

void KorvelSim::handle(const httplib::Request &request, const std::string &body, httplib::Response &response)
{
    // Every request is journaled before faults or routing apply, so faulted and unknown requests
    // appear too.
    JournalEntry entry;
    entry.method = request.method;
    entry.target = request.target;
    entry.version = request.version;
    for (const auto &[key, value] : request.headers)
        entry.headers.emplace_back(key, value);
    entry.remotePort = request.remote_port;
    entry.bodySize = body.size();
    {
        std::lock_guard lock(m_mutex);
        // sequence is assigned under the same lock as the push, so journal order matches sequence
        // order.
        entry.sequence = ++m_sequence;
        if (m_journalFile) {
            entry.body = body;  // the file gets the whole request; the in-memory journal a bounded cut
            m_journalFile->append(entry);
        }
        entry.body = body.substr(0, m_journalMaxBody);
        m_journal.push_back(std::move(entry));
        while (m_journal.size() > m_journalMaxEntries)
            m_journal.pop_front();
        ++m_journaled;
    }
    m_changed.notify_all();

    // The query is cut off before splitting. For example, /authentication/login/U/P gives "",
    // authentication, login, U, P, which is five segments.
    std::string path = request.target.substr(0, request.target.find('?'));
    auto segments = SimCodec::split(path, '/');  // segments[0] is the empty text before the first "/"
    try {
        // Package-server paths are checked first and never pass through applyFault.
        if (PackageServerSim::handles(request.path)) {
            m_packageServer.handle(request.method, request.path, response);
        } else if (request.method == "GET" && path == "/api/version") {
            if (applyFault("api/version", request.remote_port, response)) {
                std::lock_guard lock(m_mutex);
                response.set_content(m_apiLevel, "text/plain");
            }
        } else if (request.method == "GET" && segments.size() == 5 && segments[1] == "authentication"
                   && segments[2] == "login") {
            if (applyFault("authentication/login", request.remote_port, response))
                handleLogin(segments, response);
        } else if (request.method == "POST" && segments.size() == 6 && segments[1] == "authentication"
                   && segments[2] == "reset") {
            if (applyFault("authentication/reset", request.remote_port, response))
                handleReset(segments, response);
        } else if (request.method == "POST" && segments.size() == 3 && segments[1] == "rest") {
            // Here segments[2] is the session id. Faults for rest calls are applied inside
            // handleRest, because the address comes from the body.
            handleRest(segments[2], body, request.remote_port, response);
        } else {
            replyJson(response, errorReply("no such resource"), 404);
        }
    } catch (const std::exception &e) {
        // Any exception from the store or the journal file becomes a 500 error reply.
        replyJson(response, errorReply(std::string("internal error: ") + e.what()), 500);
    }
}

void KorvelSim::handleLogin(const std::vector<std::string> &segments, httplib::Response &response)
{
    // Each credential is base64-decoded and then percent-decoded. A failure in either step gives
    // the malformed credentials reply.
    auto user = SimCodec::base64Decode(segments[3]);
    auto password = SimCodec::base64Decode(segments[4]);
    if (user)
        user = SimCodec::percentDecode(*user, false);
    if (password)
        password = SimCodec::percentDecode(*password, false);
    if (!user || !password) {
        replyJson(response, errorReply("malformed credentials"));
        return;
    }
    auto login = m_store.login(*user, *password);
    if (!login) {
        replyJson(response, errorReply("Invalid username or password"));
        return;
    }
    replyJson(response, okReply(Json{{"sessionId", login->sessionId},
                                     {"customer", login->customerRid},
                                     {"customerName", login->customerName},
                                     {"user", login->userRid}}));
}

void KorvelSim::handleReset(const std::vector<std::string> &segments, httplib::Response &response)
{
    auto user = SimCodec::base64Decode(segments[3]);
    auto email = SimCodec::base64Decode(segments[4]);
    if (user)
        user = SimCodec::percentDecode(*user, false);
    if (email)
        email = SimCodec::percentDecode(*email, false);
    // A failed decode, an unknown user and a wrong address all give the same error reply.
    if (user && email && m_store.resetPassword(*user, *email))
        replyJson(response, Json{{"status", "ok"}});
    else
        replyJson(response, errorReply("Unknown user or e-mail address"));
}

void KorvelSim::handleRest(const std::string &sessionId, const std::string &body, int remotePort,
                           httplib::Response &response)
{
    // An unreadable form leaves address and data empty, so the request ends in Not logged in or
    // Unreadable parameters, unless a fault is set for the empty address.
    auto fields = SimCodec::formFields(body);
    std::string address, data;
    if (fields) {
        for (const auto &[name, value] : *fields) {
            if (name == "address")
                address = value;
            else if (name == "data")
                data = value;
        }
    }
    // Faults run before the session check, so they apply whatever session id the request carries.
    if (!applyFault(address, remotePort, response, &body))
        return;
    if (!m_store.isSession(sessionId)) {
        replyJson(response, errorReply("Not logged in"));
        return;
    }
    const std::string prefix = "base64:";
    std::optional<std::string> text;
    // data must start with base64:. Anything else leaves text empty and gets Unreadable
    // parameters.
    if (data.compare(0, prefix.size(), prefix) == 0)
        text = SimCodec::base64Decode(data.substr(prefix.size()));
    Json params;
    if (text) {
        struct TooDeep {};
        try {
            // The callback throws past the parser once nesting exceeds kMaxJsonDepth. With
            // exceptions turned off, any other syntax error yields a discarded value, which is not
            // an object and so gets Unreadable parameters.
            params = Json::parse(
                *text,
                [](int depth, Json::parse_event_t, Json &) {
                    if (depth > kMaxJsonDepth)
                        throw TooDeep();
                    return true;
                },
                false);
        } catch (const TooDeep &) {
            replyJson(response, errorReply("Parameters nested too deeply"));
            return;
        }
    }
    if (!text || !params.is_object()) {
        replyJson(response, errorReply("Unreadable parameters"));
        return;
    }
    // A missing key or a non-string value reads as an empty string.
    auto textOf = [&](const char *key) {
        auto it = params.find(key);
        return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
    };

    if (address == "zd.customer.persister.get.customer.by.name") {
        auto record = m_store.customerByName(textOf("name"));
        if (record)
            replyJson(response, okReply(Json::parse(*record)));
        else
            replyJson(response, errorReply("Customer not found"));
    } else if (address == "zd.file.persister.get.files.by.name") {
        replyJson(response, okReply(Json{{"ids", m_store.fileIdsByName(textOf("customer"), textOf("name"))}}));
    } else if (address == "zd.file.persister.get.physical.path.fragment.by.id") {
        std::string rid = textOf("file");
        if (!m_store.fileExists(rid)) {
            replyJson(response, errorReply("File not found"));
            return;
        }
        Json result = Json::object();
        if (auto fragment = m_store.pathFragment(rid))
            result["pathFragment"] = *fragment;
        replyJson(response, okReply(result));
    } else if (address == "zd.file.persister.get.file.by.id") {
        auto record = m_store.fileRecord(textOf("file"));
        if (record)
            replyJson(response, okReply(Json::parse(*record)));
        else
            replyJson(response, errorReply("File not found"));
    } else if (address == "zd.file.persister.save") {
        // @payload is dropped, and every other field is saved in the order sent. Saving to a rid
        // the store does not know gets File not found.
        params.erase("@payload");
        std::string rid = textOf("@rid");
        if (!m_store.saveFileRecord(rid, params.dump()))
            replyJson(response, errorReply("File not found"));
        else
            replyJson(response, okReply(Json{{"@rid", rid}}));
    } else {
        replyJson(response, errorReply("Unknown address"));
    }
}
