#pragma once

#include "journal_entry.h"
#include "korvel_store.h"
#include "sim_fault.h"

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
    void loadDemo();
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
    void clearFaults();
    void releaseHeld();       // answers every request that a Hold fault keeps waiting
    size_t heldCount() const;
    bool waitForHeld(size_t count, std::chrono::milliseconds timeout) const;

private:
    void handle(const httplib::Request &request, const std::string &body, httplib::Response &response);
    // false when the fault already answered (or dropped) the request
    bool applyFault(const std::string &address, int remotePort, httplib::Response &response);
    void handleRest(const std::string &sessionId, const std::string &body, int remotePort,
                    httplib::Response &response);
    void handleLogin(const std::vector<std::string> &segments, httplib::Response &response);
    void handleReset(const std::vector<std::string> &segments, httplib::Response &response);

    KorvelStore m_store;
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
    std::string m_apiLevel = "3";
    size_t m_held = 0;
    long m_releaseGeneration = 0;
    bool m_stopping = false;
};
