#pragma once

#include "zd_stream.h"
#include "zd_stream_controller.h"

#include <functional>
#include <memory>
#include <vector>

// Holds state that its action handlers change, and announces each change on its change stream.
// The stream passes through the transformer given at construction (for example a throttler)
// and can be listened to by any number of listeners, who share the transformed stream. A
// trigger while nobody listens is not kept.
class ZDStore {
public:
    using Transformer = std::function<ZDStream<ZDStore *>(ZDStream<ZDStore *>)>;

    ZDStore();
    explicit ZDStore(Transformer transformer);  // withTransformer
    virtual ~ZDStore();

    ZDStore(const ZDStore &) = delete;
    ZDStore &operator=(const ZDStore &) = delete;

    void trigger();
    ZDStream<ZDStore *> changes();

    // Expires when the store is destroyed; deferred handlers check it before touching the store.
    std::weak_ptr<void> lifeToken() const { return m_life; }

private:
    void fanOut(ZDStore *store);

    Transformer m_transformer;
    ZDStreamController<ZDStore *> m_streamController;  // what trigger adds to
    ZDStreamController<ZDStore *> m_broadcast;          // the transformed stream, shared
    ZDStreamSubscription m_transformed;
    bool m_subscribed = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
