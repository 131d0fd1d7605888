#pragma once

#include "foundation/change_notifier.h"
#include "frame_element.h"
#include "read_context.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// Shows one provided value and rebuilds only when the part that selector picks from it changes
// (compared with ==), or when the provider hands down another value.
template <class T, class S>
class ZDSelector : public QWidget, public FrameElement {
public:
    using Selector = std::function<S(const T &value)>;
    using Builder = std::function<QWidget *(QWidget *context, const std::shared_ptr<T> &value, const S &selection, QWidget *child)>;

    ZDSelector(Selector selector, Builder builder, QWidget *parent = nullptr)
        : QWidget(parent), m_selector(std::move(selector)), m_builder(std::move(builder))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        markNeedsBuild();
    }

    ~ZDSelector() override { stopListening(); }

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
            readValue();
        QWidget *built = m_builder(this, m_current, *m_select, nullptr);
        if (built == m_content)
            return;
        if (m_content) {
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

private:
    void readValue()
    {
        m_dependenciesChanged = false;
        if (m_counter >= 0)
            stopListening();
        m_current = ReadContext::read<T>(this);
        if ((m_notifier = asChangeNotifier(m_current.get())))
            m_handle = m_notifier->addListener([this] { onChange(); });
        m_counter = 0;
        m_select = m_selector(*m_current);
        m_previous = m_select;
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
        if (!(*m_select == *m_previous)) {
            // Any change of the selection rebuilds, also between selections of equal hash.
            int token = m_counter + 1;
            if (token == m_token)
                ++token;
            m_counter = token;
            m_token = token;
            markNeedsBuild();
        }
        m_previous = m_select;
    }

    Selector m_selector;
    Builder m_builder;
    std::shared_ptr<T> m_current;
    ChangeNotifier *m_notifier = nullptr;
    int m_handle = 0;
    std::optional<S> m_select;
    std::optional<S> m_previous;
    int m_counter = -1;
    int m_token = -1;
    bool m_dependenciesChanged = false;
    QPointer<QWidget> m_content;
};
