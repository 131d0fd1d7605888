#pragma once

#include "built_content_host.h"
#include "foundation/state/change_notifier.h"
#include "read_context.h"

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// The common state of ZDConsumer .. ZDConsumer4: reads one value per type with
// ReadContext::read (in type order; again whenever one of those providers hands down another
// value), listens to every value that is a change notifier, and rebuilds in the next frame
// whenever one of them notifies: several notifications before a frame give one rebuild.
// The builder gets the consumer as context, the values and no child, and returns the content
// widget; returning the current content keeps it (a builder may update widgets in place).
template <class... Ts>
class ZDConsumerState : public BuiltContentHost {
public:
    using Builder = std::function<QWidget *(QWidget *context, const std::shared_ptr<Ts> &..., QWidget *child)>;

    explicit ZDConsumerState(Builder builder, QWidget *parent = nullptr)
        : BuiltContentHost(parent), m_builder(std::move(builder))
    {
    }

    ~ZDConsumerState() override { stopListening(); }

protected:
    void performRebuild() override
    {
        if (needsRead())
            readValues();
        QWidget *built = std::apply([this](const auto &...values) { return m_builder(this, values..., nullptr); }, m_current);
        setContent(built);
    }

private:
    void readValues()
    {
        if (hasRead())
            stopListening();
        m_current = std::tuple<std::shared_ptr<Ts>...>{ReadContext::read<Ts>(this)...};  // in type order
        std::apply([&](const auto &...values) { (listenTo(values.get()), ...); }, m_current);
        markRead();
    }

    template <class V>
    void listenTo(V *value)
    {
        // Every notification asks for a rebuild; several before a frame give one.
        if (ChangeNotifier *notifier = asChangeNotifier(value))
            m_listening.emplace_back(notifier, notifier->addListener([this] { markNeedsBuild(); }));
    }

    void stopListening()
    {
        for (const auto &[notifier, handle] : m_listening)
            notifier->removeListener(handle);
        m_listening.clear();
    }

    Builder m_builder;
    std::tuple<std::shared_ptr<Ts>...> m_current;  // held, so listened notifiers stay alive
    std::vector<std::pair<ChangeNotifier *, int>> m_listening;
};
