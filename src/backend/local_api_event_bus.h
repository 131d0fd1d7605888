#pragma once

#include "foundation/logger.h"

#include <QObject>
#include <QString>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

class ErrorEventHandling;
class UserEventHandling;
class VertxEventBusWaitingEventHandling;

// The back-end client's publish/subscribe bus for the user interface of one process (its
// thread only). A subscriber connects one of its member functions to one event type; the bus
// keeps one subscription per exact (subscriber, handler) pair, so that the subscriber can end
// exactly that subscription again. Delivery is asynchronous: handlers run from the thread's
// event loop after fire() has returned, and only subscriptions present at fire() and still
// present at delivery are called.
class LocalApiEventBus {
public:
    LocalApiEventBus();
    virtual ~LocalApiEventBus();
    LocalApiEventBus(const LocalApiEventBus &) = delete;
    LocalApiEventBus &operator=(const LocalApiEventBus &) = delete;

    template <class T>
    void fire(const T &event)
    {
        auto it = m_byType.find(std::type_index(typeid(T)));
        if (it == m_byType.end() || it->second.empty())
            return;
        auto targets = it->second;  // the subscriptions at this moment
        auto shared = std::make_shared<T>(event);
        QMetaObject::invokeMethod(
            m_context.get(),
            [targets = std::move(targets), shared] {
                for (const auto &subscription : targets)
                    if (subscription->active)
                        subscription->deliver(shared.get());
            },
            Qt::QueuedConnection);
    }

    // Ends the subscription of this pair; a pair without one only logs.
    template <class S, class T>
    void disconnect(S *subscriber, void (S::*handler)(const T &))
    {
        disconnectKey(keyOf(subscriber, handler));
    }

    ErrorEventHandling &errorEventHandling() { return *m_errorEventHandling; }
    UserEventHandling &userEventHandling() { return *m_userEventHandling; }

    int subscriptionCount() const { return static_cast<int>(m_handlerMap.size()); }

protected:
    friend class UserEventHandling;
    friend class MailQueueEventHandling;

    // Subscribes the handler to events of type T under the pair's key, replacing (with a
    // WARNING line) an existing subscription of the same pair.
    template <class S, class T>
    void connect(S *subscriber, void (S::*handler)(const T &))
    {
        Key key = keyOf(subscriber, handler);
        if (m_handlerMap.contains(key)) {
            log().warning(key.subscriberText + QStringLiteral(" already listens to ") + key.handlerText);
            disconnectKey(key);
        }
        auto subscription = std::make_shared<Subscription>();
        subscription->eventType = std::type_index(typeid(T));
        subscription->deliver = [subscriber, handler](const void *event) {
            (subscriber->*handler)(*static_cast<const T *>(event));
        };
        m_byType[subscription->eventType].push_back(subscription);
        m_handlerMap.emplace(key, subscription);
        log().finest(key.subscriberText + QStringLiteral(" listens to ") + key.handlerText);
    }

private:
    struct Subscription {
        std::type_index eventType = std::type_index(typeid(void));
        std::function<void(const void *)> deliver;
        bool active = true;
    };

    // The exact pair: the subscriber's address and type, and the handler's type and bytes.
    struct Key {
        const void *subscriber = nullptr;
        std::string subscriberType;
        std::string handlerType;
        std::string handlerBytes;
        QString subscriberText;
        QString handlerText;

        bool operator<(const Key &other) const
        {
            return std::tie(subscriber, subscriberType, handlerType, handlerBytes)
                   < std::tie(other.subscriber, other.subscriberType, other.handlerType, other.handlerBytes);
        }
        QString text() const { return subscriberText + QStringLiteral(" / ") + handlerText; }
    };

    template <class S, class H>
    static Key keyOf(S *subscriber, H handler)
    {
        Key key;
        key.subscriber = static_cast<const void *>(subscriber);
        key.subscriberType = typeid(S).name();
        key.handlerType = typeid(H).name();
        key.handlerBytes.assign(sizeof handler, '\0');
        std::memcpy(key.handlerBytes.data(), &handler, sizeof handler);
        key.subscriberText = describe(key.subscriberType) + QStringLiteral("@0x")
                             + QString::number(reinterpret_cast<quintptr>(subscriber), 16);
        key.handlerText = describe(key.handlerType) + QStringLiteral("#") + hex(key.handlerBytes);
        return key;
    }

    static QString describe(const std::string &mangledName);
    static QString hex(const std::string &bytes);
    static Logger &log();
    void disconnectKey(const Key &key);

    std::map<Key, std::shared_ptr<Subscription>> m_handlerMap;
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<Subscription>>> m_byType;
    std::unique_ptr<QObject> m_context;  // queued deliveries die with the bus
    std::unique_ptr<ErrorEventHandling> m_errorEventHandling;
    std::unique_ptr<UserEventHandling> m_userEventHandling;
    std::unique_ptr<VertxEventBusWaitingEventHandling> m_waitingEventHandling;
};
