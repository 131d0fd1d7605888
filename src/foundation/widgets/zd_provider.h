#pragma once

#include "foundation/state/change_notifier.h"
#include "zd_provider_scope.h"

#include <QDebug>

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

// Makes a value of type T available to its subtree, looked up by exactly that type
// (ReadContext::read<T>, maybeOf). create runs with the provider as context when the value is
// first needed (the first frame after insertion, or an earlier lookup) and again whenever a
// provided value that create looked up is replaced; the previous value is dropped, not disposed.
// With disposeValue set the provider owns its value: a change notifier is disposed when the
// provider goes (after its subtree), and a failure of that is printed, not passed on.
template <class T>
class ZDProvider : public ZDProviderScope {
public:
    using Create = std::function<std::shared_ptr<T>(QWidget *context)>;

    ZDProvider(Create create, bool disposeValue, QWidget *child = nullptr, QWidget *parent = nullptr)
        : ZDProviderScope(typeid(T), child, parent), m_create(std::move(create)), m_disposeValue(disposeValue)
    {
        markNeedsBuild();
    }

    ~ZDProvider() override
    {
        deleteChild();
        if (!m_disposeValue || m_disposed)
            return;
        m_disposed = true;
        if (ChangeNotifier *notifier = asChangeNotifier(m_value.get())) {
            try {
                notifier->dispose();
            } catch (const std::exception &e) {
                qWarning().noquote() << e.what();
            } catch (...) {
                qWarning().noquote() << "Disposing a provided value failed";
            }
        }
    }

    // The value of the nearest provider of exactly T above the context, or nullptr; the context
    // becomes a dependant of that provider.
    static std::shared_ptr<T> maybeOf(QWidget *context)
    {
        ZDProviderScope *scope = nearest(context, typeid(T));
        return scope ? std::static_pointer_cast<T>(scope->valueFor(context)) : nullptr;
    }

    // The current value, made first when needed; looking it up this way registers nothing.
    std::shared_ptr<T> value()
    {
        ensureValue();
        return m_value;
    }

    // Hands down another value, as a rebuild from above with a new value would; dependants are
    // told when it differs (by == for types that have it, by identity otherwise).
    void setValue(std::shared_ptr<T> value)
    {
        if (!value)
            throw std::invalid_argument("ZDProvider: no value");
        const bool changed = m_value && differs(m_value, value);
        m_value = std::move(value);
        if (changed)
            notifyDependants();
    }

    void didChangeDependencies() override
    {
        m_dependenciesChanged = true;
        markNeedsBuild();
    }

protected:
    void performRebuild() override
    {
        if (!m_value || m_dependenciesChanged)
            recreate();
    }

    std::shared_ptr<void> erasedValue() override
    {
        ensureValue();
        return m_value;
    }

private:
    void ensureValue()
    {
        if (!m_value)
            recreate();
    }

    void recreate()
    {
        m_dependenciesChanged = false;
        std::shared_ptr<T> created = m_create(this);
        if (!created)
            throw std::logic_error("ZDProvider: create gave no value for " + std::string(typeid(T).name()));
        setValue(std::move(created));
    }

    static bool differs(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
    {
        if (a == b)
            return false;
        if constexpr (std::equality_comparable<T>)
            return !(*a == *b);
        else
            return true;
    }

    Create m_create;
    bool m_disposeValue;
    bool m_disposed = false;
    bool m_dependenciesChanged = false;
    std::shared_ptr<T> m_value;
};
