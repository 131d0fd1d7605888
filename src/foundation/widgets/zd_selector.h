#pragma once

#include "built_content_host.h"
#include "foundation/state/change_notifier.h"
#include "read_context.h"

#include <functional>
#include <memory>
#include <optional>

// Shows one provided value and rebuilds only when the part that selector picks from it changes
// (compared with ==), or when the provider hands down another value.
template <class T, class S>
class ZDSelector : public BuiltContentHost {
public:
    using Selector = std::function<S(const T &value)>;
    using Builder = std::function<QWidget *(QWidget *context, const std::shared_ptr<T> &value, const S &selection, QWidget *child)>;

    ZDSelector(Selector selector, Builder builder, QWidget *parent = nullptr)
        : BuiltContentHost(parent), m_selector(std::move(selector)), m_builder(std::move(builder))
    {
    }

    ~ZDSelector() override { stopListening(); }

protected:
    void performRebuild() override
    {
        if (needsRead())
            readValue();
        setContent(m_builder(this, m_current, *m_select, nullptr));
    }

private:
    void readValue()
    {
        if (hasRead())
            stopListening();
        m_current = ReadContext::read<T>(this);
        if ((m_notifier = asChangeNotifier(m_current.get())))
            m_handle = m_notifier->addListener([this] { onChange(); });
        m_select = m_selector(*m_current);
        m_previous = m_select;
        markRead();
    }

    void stopListening()
    {
        if (m_notifier)
            m_notifier->removeListener(m_handle);
        m_notifier = nullptr;
    }

    void onChange()
    {
        m_select = m_selector(*m_current);
        // Any change of the selection rebuilds, also between selections of equal hash.
        if (!(*m_select == *m_previous))
            markNeedsBuild();
        m_previous = m_select;
    }

    Selector m_selector;
    Builder m_builder;
    std::shared_ptr<T> m_current;
    ChangeNotifier *m_notifier = nullptr;
    int m_handle = 0;
    std::optional<S> m_select;
    std::optional<S> m_previous;
};
