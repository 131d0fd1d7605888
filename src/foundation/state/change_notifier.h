#pragma once

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

// An object with a list of listeners that it tells about changes. This base notifies
// synchronously; ZDChangeNotifier defers to a microtask. A listener removed while a notification
// runs is not called by it. After dispose() the listener list is gone and stays empty.
class ChangeNotifier {
public:
    using Listener = std::function<void()>;

    ChangeNotifier();
    virtual ~ChangeNotifier();

    // Returns a handle for removeListener. Adding the same function twice adds two listeners.
    int addListener(Listener listener);
    void removeListener(int handle);  // unknown handles and disposed notifiers are ignored
    bool hasListeners() const { return !m_listeners.empty(); }

    // Calls every listener in the order of adding. A failing listener is reported to
    // UncaughtErrorHandler and the others are still called.
    virtual void notifyListeners();

    // Drops all listeners; a second call only prints "Already disposed".
    virtual void dispose();
    bool isDisposed() const { return m_disposed; }

    ChangeNotifier(const ChangeNotifier &) = delete;
    ChangeNotifier &operator=(const ChangeNotifier &) = delete;

protected:
    // Expires when this object is destroyed; deferred work holds it to find out.
    std::weak_ptr<ChangeNotifier *> lifeToken() const { return m_life; }

private:
    std::map<int, Listener> m_listeners;
    int m_nextHandle = 1;
    bool m_disposed = false;
    std::shared_ptr<ChangeNotifier *> m_life;
};

// The change notifier behind a value of any type, or nullptr when it is none.
template <class T>
ChangeNotifier *asChangeNotifier(T *value)
{
    if constexpr (std::is_base_of_v<ChangeNotifier, T>)
        return value;
    else if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<ChangeNotifier *>(value);
    else
        return nullptr;
}
