#pragma once

#include <functional>

// The hold of one listener on a ZDAction; cancel removes that listener (once).
class ZDActionSubscription {
public:
    ZDActionSubscription() = default;
    explicit ZDActionSubscription(std::function<void()> remove) : m_remove(std::move(remove)) {}

    void cancel();

private:
    std::function<void()> m_remove;
};
