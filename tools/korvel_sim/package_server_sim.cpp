/*
 * Answers the package server's paths from a per-path table of set replies, falling back to
 * built-in defaults, and logs each PUT usage record. All state sits under one mutex. A reply
 * marked hold parks its request thread on a condition variable until release() or stop() bumps the
 * generation counter, while heldCount and waitForHeld let tests see the parked requests. stop()
 * also stops later holds from waiting until start() is called.
 */
#include "package_server_sim.h"

#include <httplib.h>

namespace {

// rfind from position 0 can only match at the start, so this is a prefix test.
bool startsWith(const std::string &text, const char *prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool PackageServerSim::handles(const std::string &path)
{
    return startsWith(path, "/api/packages/") || startsWith(path, "/api/installers/")
           || startsWith(path, "/api/record/") || startsWith(path, "/packages/");
}

void PackageServerSim::setReply(const std::string &path, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

void PackageServerSim::clearReplies()
{
    std::lock_guard lock(m_mutex);
    m_replies.clear();
}

size_t PackageServerSim::usageRecordCount() const
{
    std::lock_guard lock(m_mutex);
    return m_records.size();
}

std::vector<std::string> PackageServerSim::usageRecords() const
{
    std::lock_guard lock(m_mutex);
    return m_records;
}

void PackageServerSim::release()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_generation;
    }
    m_changed.notify_all();
}

size_t PackageServerSim::heldCount() const
{
    std::lock_guard lock(m_mutex);
    return m_held;
}

bool PackageServerSim::waitForHeld(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_held >= count; });
}

void PackageServerSim::start()
{
    std::lock_guard lock(m_mutex);
    m_stopping = false;
}

void PackageServerSim::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        ++m_generation;
    }
    m_changed.notify_all();
}

void PackageServerSim::handle(const std::string &method, const std::string &path, httplib::Response &response)
{
    std::unique_lock lock(m_mutex);
    // A PUT usage record is logged before the reply is chosen, so it counts even when a set reply
    // for that path answers it.
    const bool record = method == "PUT" && startsWith(path, "/api/record/");
    if (record)
        m_records.push_back(path);
    Reply reply;
    auto it = m_replies.find(path);
    if (it != m_replies.end()) {
        reply = it->second;
    } else if (record) {
        reply = Reply{200, "", "text/plain"};
    } else if (method == "GET" && startsWith(path, "/packages/")) {
        reply = Reply{200, "<html><body>package page</body></html>", "text/html"};
    } else {
        reply = Reply{404, "{\"error\":\"not found\"}"};
    }
    if (reply.hold && !m_stopping) {
        // Waiting for a changed generation rather than a flag means release() frees only the
        // requests already held; one arriving afterwards waits for the next release.
        const long generation = m_generation;
        ++m_held;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_stopping || m_generation != generation; });
        --m_held;
    }
    // Unlocked before the response is filled, so other requests are not blocked by this one.
    lock.unlock();
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
}
