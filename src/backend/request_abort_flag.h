#pragma once

#include <atomic>

// Interrupts the back-end requests of one thread. The thread that sends requests registers one
// flag in its own service locator; any other thread may call abort(). A request in flight then
// ends at once with an aborted failure, and later requests fail without being sent until reset().
class RequestAbortFlag {
public:
    void abort() { m_aborted.store(true); }
    void reset() { m_aborted.store(false); }
    bool isAborted() const { return m_aborted.load(); }

private:
    std::atomic<bool> m_aborted{false};
};
