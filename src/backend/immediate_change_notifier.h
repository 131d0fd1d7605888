#pragma once

#include <functional>
#include <utility>
#include <vector>

// A change notifier that calls its listeners at once, in the order they were added (the
// back-end client's models; the window's models defer to the microtask queue instead).
// A copy starts without listeners.
class ImmediateChangeNotifier {
public:
    using Listener = std::function<void()>;

    ImmediateChangeNotifier() = default;
    ImmediateChangeNotifier(const ImmediateChangeNotifier &) {}
    ImmediateChangeNotifier &operator=(const ImmediateChangeNotifier &) = delete;
    virtual ~ImmediateChangeNotifier() = default;

    int addListener(Listener listener);  // gives the handle for removeListener
    void removeListener(int handle);
    bool hasListeners() const { return !m_listeners.empty(); }

protected:
    void notifyListeners();

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextHandle = 0;
};
