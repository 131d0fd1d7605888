#pragma once

#include "foundation/logging/logger.h"
#include "foundation/ordering/event_bus.h"
#include "foundation/ordering/event_bus_subscription.h"

#include <QString>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class ErrorEventHandling;
class UserEventHandling;
class VertxEventBusWaitingEventHandling;

// The back-end client's publish/subscribe bus for the user interface of one process (its
// thread only). A subscriber connects one of its member functions to one event type; the bus
// keeps one subscription per exact (subscriber, handler) pair, so that the subscriber can end
// exactly that subscription again. Delivery goes through the thread's EventBus: handlers run in
// a microtask after fire() has returned, in firing order, before the thread handles its next
// event; only subscriptions present at fire() and still present at delivery are called.
class LocalApiEventBus {
public:
    LocalApiEventBus();
    virtual ~LocalApiEventBus();
    LocalApiEventBus(const LocalApiEventBus &) = delete;
    LocalApiEventBus &operator=(const LocalApiEventBus &) = delete;

    template <class T>
    void fire(const T &event)
    {
        m_internalEventBus.fire(event);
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
    // WARNING line) an existing subscription of the same pair. Gives back the stored subscription.
    template <class S, class T>
    EventBusSubscription connect(S *subscriber, void (S::*handler)(const T &))
    {
        Key key = keyOf(subscriber, handler);
        if (m_handlerMap.contains(key)) {
            log().warning(key.subscriberText + QStringLiteral(" already listens to ") + key.handlerText);
            disconnectKey(key);
        }
        EventBusSubscription subscription =
            m_internalEventBus.on<T>([subscriber, handler](const T &event) { (subscriber->*handler)(event); });
        m_handlerMap.emplace(key, subscription);
        log().finest(key.subscriberText + QStringLiteral(" listens to ") + key.handlerText);
        return subscription;
    }

private:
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

    std::map<Key, EventBusSubscription> m_handlerMap;
    EventBus m_internalEventBus;
    std::unique_ptr<ErrorEventHandling> m_errorEventHandling;
    std::unique_ptr<UserEventHandling> m_userEventHandling;
    std::unique_ptr<VertxEventBusWaitingEventHandling> m_waitingEventHandling;
};
