#pragma once

#include <QString>

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

// Single instances registered by their exact type. Each thread has its own locator: the UI
// thread holds the process-wide instances, the background worker holds one run's registrations.
// Registering under a base type and looking up the derived type (or the reverse) finds nothing.
class ServiceLocator {
public:
    static ServiceLocator &instance();  // the calling thread's locator

    template <class T>
    void registerSingleton(std::shared_ptr<T> value)
    {
        if (!value)
            throw std::invalid_argument("ServiceLocator: cannot register an empty instance");
        if (m_entries.contains(typeid(T)))
            throw std::logic_error(std::string("ServiceLocator: already registered: ") + typeid(T).name());
        m_entries.emplace(typeid(T), std::shared_ptr<void>(value, value.get()));
    }

    template <class T>
    std::shared_ptr<T> maybeGet() const
    {
        auto it = m_entries.find(typeid(T));
        return it == m_entries.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // Throws std::logic_error when nothing is registered under T.
    template <class T>
    std::shared_ptr<T> get() const
    {
        if (auto v = maybeGet<T>())
            return v;
        throw std::logic_error(std::string("ServiceLocator: not registered: ") + typeid(T).name());
    }

    template <class T>
    bool isRegistered() const { return m_entries.contains(typeid(T)); }

    template <class T>
    void unregister() { m_entries.erase(typeid(T)); }

    void reset() { m_entries.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_entries;
};
