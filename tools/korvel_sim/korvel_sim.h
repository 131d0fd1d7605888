#pragma once

#include "journal_entry.h"
#include "korvel_store.h"
#include "package_server_sim.h"
#include "sim_fault.h"
#include "sim_journal_file.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

// The stand-in back end on loopback HTTP: the REST gateway with the five persister addresses,
// login, password reset and API level. Tests run it in-process on port 0; the korvel_sim
// program wraps it for the demo.
class KorvelSim {
public:
    // The largest request body taken: the client's own cap on a reply.
    static constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;
    // Deeper JSON parameters are refused with an error reply (the stand-in's own JSON code
    // recurses once per level).
    static constexpr int kMaxJsonDepth = 512;

    explicit KorvelSim(const std::string &dbPath = ":memory:");
    ~KorvelSim();
    KorvelSim(const KorvelSim &) = delete;
    KorvelSim &operator=(const KorvelSim &) = delete;

    KorvelStore &store() { return m_store; }
    // The package server's requests, answered on the same port.
    PackageServerSim &packageServer() { return m_packageServer; }
    void loadDemo();
    // Customers, users, files and keyed faults from a JSON seed file (sim_seed.h); throws.
    void loadSeed(const std::string &path);
    // From now on every request is also written to this file as one JSON line (sim_journal_file.h).
    void setJournalFile(const std::string &path);
    void setApiLevel(const std::string &level);

    // Starts serving; port 0 picks a free one. Returns the port. Throws when it cannot bind.
    int start(const std::string &host = "127.0.0.1", int port = 0);
    void stop();  // releases held requests first
    int port() const { return m_port; }
    std::string baseUrl() const;  // "http://host:port"

    // The last requests received, oldest first: at most maxEntries of them, each body cut to
    // maxBodyBytes (JournalEntry::bodySize keeps its full length). Defaults: 1,000 entries and
    // 64 KiB per body.
    std::vector<JournalEntry> journal() const;
    void clearJournal();
    void setJournalLimits(size_t maxEntries, size_t maxBodyBytes);
    // Waits until count requests have come since the start or the last clearJournal(); false
    // after the timeout.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    void setFault(const std::string &address, SimFault fault);
    void clearFault(const std::string &address);
    void clearFaults();  // keyed ones too
    // A fault only for the requests of the address whose key parameter has this value ("name"
    // of the two searches, "file" of the path and record requests, "@rid" of a save). The first
    // passFirst matching requests are answered normally. It goes before the address's own fault.
    void setFault(const std::string &address, const std::string &key, SimFault fault, int passFirst = 0);
    void clearFault(const std::string &address, const std::string &key);
    void releaseHeld();       // answers every request that a Hold fault keeps waiting
    size_t heldCount() const;
    bool waitForHeld(size_t count, std::chrono::milliseconds timeout) const;

private:
    void handle(const httplib::Request &request, const std::string &body, httplib::Response &response);
    struct KeyedFault {
        SimFault fault;
        int passFirst = 0;
        int seen = 0;
    };
    // false when the fault already answered (or dropped) the request; a gateway request passes
    // its body for the keyed faults
    bool applyFault(const std::string &address, int remotePort, httplib::Response &response,
                    const std::string *body = nullptr);
    void handleRest(const std::string &sessionId, const std::string &body, int remotePort,
                    httplib::Response &response);
    void handleLogin(const std::vector<std::string> &segments, httplib::Response &response);
    void handleReset(const std::vector<std::string> &segments, httplib::Response &response);

    KorvelStore m_store;
    PackageServerSim m_packageServer;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::string m_host;
    int m_port = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<JournalEntry> m_journal;  // no bulk copies as it grows
    size_t m_journalMaxEntries = 1000;
    size_t m_journalMaxBody = 64 * 1024;
    size_t m_journaled = 0;  // requests since the last clearJournal()
    long m_sequence = 0;
    std::map<std::string, SimFault> m_faults;
    std::map<std::pair<std::string, std::string>, KeyedFault> m_keyedFaults;
    std::unique_ptr<SimJournalFile> m_journalFile;  // written under m_mutex, in sequence order
    std::string m_apiLevel = "3";
    size_t m_held = 0;
    long m_releaseGeneration = 0;
    bool m_stopping = false;
};
