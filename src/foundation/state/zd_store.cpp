/*
 * Each trigger goes into the raw controller. The first changes() call subscribes once to the
 * transformer's output, or to the raw stream when there is no transformer, and forwards its
 * values, errors and end into the broadcast controller that every caller shares.
 */
#include "zd_store.h"

ZDStore::ZDStore() = default;

ZDStore::ZDStore(Transformer transformer) : m_transformer(std::move(transformer)) {}

ZDStore::~ZDStore()
{
    // Stops the forwarding handlers, which capture this.
    m_transformed.cancel();
}

void ZDStore::trigger()
{
    m_streamController.add(this);
}

ZDStream<ZDStore *> ZDStore::changes()
{
    if (!m_subscribed) {
        // The transformation starts with the first listener and then serves every listener.
        m_subscribed = true;
        ZDStream<ZDStore *> source = m_streamController.stream();
        ZDStream<ZDStore *> transformed = m_transformer ? m_transformer(source) : source;
        m_transformed = transformed.listen([this](ZDStore *const &store) { m_broadcast.add(store); },
                                           [this](std::exception_ptr error) { m_broadcast.addError(error); },
                                           [this] { m_broadcast.close(); });
    }
    return m_broadcast.stream();
}
