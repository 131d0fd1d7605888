/*
 * Builds the bus's three handling groups over itself, cancels every stored subscription when the
 * bus goes, and turns subscription keys into log text. Connect and disconnect in the header both
 * reach disconnectKey, the only place a map entry is removed. describe and hex only format a key's
 * type names and handler bytes for the log lines.
 */
#include "local_api_event_bus.h"

#include "error_event_handling.h"
#include "user_event_handling.h"
#include "vertx_event_bus_waiting_event_handling.h"

#include <cxxabi.h>

#include <cstdlib>

LocalApiEventBus::LocalApiEventBus()
    : m_errorEventHandling(std::make_unique<ErrorEventHandling>(*this)),
      m_userEventHandling(std::make_unique<UserEventHandling>(*this)),
      m_waitingEventHandling(std::make_unique<VertxEventBusWaitingEventHandling>(*this))
{
}

LocalApiEventBus::~LocalApiEventBus()
{
    // Deliveries still waiting in the microtask queue must not reach subscribers of a gone bus.
    for (auto &entry : m_handlerMap)
        entry.second.cancel();
}

Logger &LocalApiEventBus::log() { return Logger::get(QStringLiteral("LocalEventBus")); }

QString LocalApiEventBus::describe(const std::string &mangledName)
{
    int status = 0;
    // __cxa_demangle allocates the readable name with malloc, so it is released with std::free. A
    // failed demangle (status not 0) falls back to the raw name.
    char *plain = abi::__cxa_demangle(mangledName.c_str(), nullptr, nullptr, &status);
    QString text = QString::fromUtf8(status == 0 && plain ? plain : mangledName.c_str());
    std::free(plain);
    return text;
}

QString LocalApiEventBus::hex(const std::string &bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex());
}

void LocalApiEventBus::disconnectKey(const Key &key)
{
    auto it = m_handlerMap.find(key);
    if (it != m_handlerMap.end()) {
        // An inactive subscription is still erased, so the pair can connect again without a
        // warning.
        if (it->second.isActive()) {
            it->second.cancel();
            log().finest(QStringLiteral("## Cancelling listener for ") + key.text());
        } else {
            log().finest(QStringLiteral("## Not cancelling listener for ") + key.text());
        }
        m_handlerMap.erase(it);
    } else {
        log().finest(QStringLiteral("## No handler stored for ") + key.text());
    }
    log().finest(QStringLiteral("## listener count: ") + QString::number(m_handlerMap.size()));
}
