#pragma once

#include "journal_entry.h"
#include "korvel_store.h"
#include "package_server_sim.h"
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
    explicit KorvelSim(const std::string &dbPath = ":memory:");
    ~KorvelSim();
    KorvelSim(const KorvelSim &) = delete;
    KorvelSim &operator=(const KorvelSim &) = delete;

    KorvelStore &store() { return m_store; }
    // The package server's requests, answered on the same port.
    PackageServerSim &packageServer() { return m_packageServer; }
    void loadDemo();
    void setApiLevel(const std::string &level);

    // Starts serving; port 0 picks a free one. Returns the port. Throws when it cannot bind.
    int start(const std::string &host = "127.0.0.1", int port = 0);
    void stop();  // releases held requests first
    int port() const { return m_port; }
    std::string baseUrl() const;  // "http://host:port"

    std::vector<JournalEntry> journal() const;
    void clearJournal();
    // Waits until the journal holds at least count entries; false after the timeout.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    void setFault(const std::string &address, SimFault fault);
    void clearFault(const std::string &address);
    void clearFaults();
    void releaseHeld();       // answers every request that a Hold fault keeps waiting
    size_t heldCount() const;
    bool waitForHeld(size_t count, std::chrono::milliseconds timeout) const;

private:
    void handle(const httplib::Request &request, httplib::Response &response);
    // false when the fault already answered (or dropped) the request
    bool applyFault(const std::string &address, httplib::Response &response);
    void handleRest(const std::string &sessionId, const std::string &body, httplib::Response &response);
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
    long m_sequence = 0;
    std::map<std::string, SimFault> m_faults;
    std::string m_apiLevel = "3";
    size_t m_held = 0;
    long m_releaseGeneration = 0;
    bool m_stopping = false;
};
