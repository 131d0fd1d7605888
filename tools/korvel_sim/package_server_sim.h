#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
struct Response;
}

// The package server's stand-in inside korvel_sim: package information, installer availability,
// the usage record and the package page. Each path's answer (status, body, content type, or held
// until released) can be set; paths are compared decoded, as "/api/packages/norvo". Without a
// set answer the information and installer requests get 404, the usage record 200 and the page a
// small HTML text. Every usage record is counted.
class PackageServerSim {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        bool hold = false;  // no answer until release() (or the server stops)
    };

    // Whether the (decoded) path belongs to the package server.
    static bool handles(const std::string &path);

    void setReply(const std::string &path, Reply reply);
    void clearReplies();

    size_t usageRecordCount() const;
    std::vector<std::string> usageRecords() const;  // the decoded paths, in arrival order

    void release();  // answers every held request
    size_t heldCount() const;
    bool waitForHeld(size_t count, std::chrono::milliseconds timeout) const;

    void start();  // accepts held requests again after stop()
    void stop();   // releases held requests; none is held until start()

    void handle(const std::string &method, const std::string &path, httplib::Response &response);

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Reply> m_replies;
    std::vector<std::string> m_records;
    size_t m_held = 0;
    long m_generation = 0;
    bool m_stopping = false;
};
