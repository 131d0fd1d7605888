#pragma once

#include "foundation/json/json_object.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Korvel;

// Client of the back end's message bus. This system carries no traffic over it: the tables
// stay empty, and a send goes nowhere and is never answered.
class VertxEventBus {
public:
    using ReplyHandler = std::function<void(const std::optional<JsonObject> &reply)>;
    using MessageHandler = std::function<void(const JsonObject &message)>;

    virtual ~VertxEventBus() = default;

private:
    friend class Korvel;
    void sendOrPub(const QString &address, const JsonObject &message, const ReplyHandler &replyHandler);

    bool m_open = false;
    bool m_connecting = false;
    QHash<QString, std::vector<MessageHandler>> m_handlers;
    QHash<QString, ReplyHandler> m_replyHandlers;
    QHash<QString, MessageHandler> m_subscriptionHandlers;
    QHash<QString, QString> m_subscriptionIds;
};
