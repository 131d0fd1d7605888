#pragma once

#include "foundation/change_notifier.h"
#include "frame_element.h"
#include "read_context.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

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
class ZDConsumerState : public QWidget, public FrameElement {
public:
    using Builder = std::function<QWidget *(QWidget *context, const std::shared_ptr<Ts> &..., QWidget *child)>;

    explicit ZDConsumerState(Builder builder, QWidget *parent = nullptr) : QWidget(parent), m_builder(std::move(builder))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        markNeedsBuild();
    }

    ~ZDConsumerState() override { stopListening(); }

    QWidget *content() const { return m_content; }
    QWidget *frameWidget() override { return this; }

    void didChangeDependencies() override
    {
        m_dependenciesChanged = true;
        markNeedsBuild();
    }

protected:
    void performRebuild() override
    {
        if (m_counter < 0 || m_dependenciesChanged)
            readValues();
        QWidget *built = std::apply([this](const auto &...values) { return m_builder(this, values..., nullptr); }, m_current);
        setContent(built);
    }

private:
    void readValues()
    {
        m_dependenciesChanged = false;
        if (m_counter >= 0)
            stopListening();
        m_current = std::tuple<std::shared_ptr<Ts>...>{ReadContext::read<Ts>(this)...};  // in type order
        std::apply([this](const auto &...values) { (listenTo(values.get()), ...); }, m_current);
        m_counter = 0;
    }

    template <class V>
    void listenTo(V *value)
    {
        if (ChangeNotifier *notifier = asChangeNotifier(value))
            m_listening.emplace_back(notifier, notifier->addListener([this] { onChange(); }));
    }

    void stopListening()
    {
        for (const auto &[notifier, handle] : m_listening)
            notifier->removeListener(handle);
        m_listening.clear();
    }

    void onChange()
    {
        // A fresh token per notification, so every notification asks for a rebuild.
        int token = m_counter + 1;
        if (token == m_token)
            ++token;
        m_counter = token;
        m_token = token;
        markNeedsBuild();
    }

    void setContent(QWidget *built)
    {
        if (built == m_content)
            return;
        if (m_content) {
            // Not deleted at once: the old content may be in the middle of handling an event.
            m_content->hide();
            layout()->removeWidget(m_content);
            m_content->deleteLater();
        }
        m_content = built;
        if (built) {
            built->setParent(this);
            layout()->addWidget(built);
            built->show();
        }
    }

    Builder m_builder;
    std::tuple<std::shared_ptr<Ts>...> m_current;  // held, so listened notifiers stay alive
    std::vector<std::pair<ChangeNotifier *, int>> m_listening;
    int m_counter = -1;
    int m_token = -1;
    bool m_dependenciesChanged = false;
    QPointer<QWidget> m_content;
};
