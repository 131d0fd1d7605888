#include "vertx_event_bus.h"

void VertxEventBus::sendOrPub(const QString &, const JsonObject &, const ReplyHandler &)
{
    // No message-bus transport in this system: nothing is sent and no reply comes.
}
