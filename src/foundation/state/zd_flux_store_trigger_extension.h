#pragma once

#include "zd_action.h"
#include "zd_store.h"

// Store helpers over actions.
namespace ZDFluxStoreTriggerExtension {

// Follows the action with a listener that runs the handler with the payload and then triggers
// the store. A store does this in its constructor, so its handlers run before any listener
// added later for the same dispatch.
template <class T, class Handler>
ZDActionSubscription triggerOnActionV2(ZDStore &store, ZDAction<T> &action, Handler handler)
{
    if constexpr (std::is_void_v<T>) {
        return action.listen([&store, alive = store.lifeToken(), handler = std::move(handler)] {
            if (alive.expired())
                return;  // the store went away while this dispatch was waiting
            handler();
            store.trigger();
        });
    } else {
        return action.listen([&store, alive = store.lifeToken(), handler = std::move(handler)](const T &payload) {
            if (alive.expired())
                return;  // the store went away while this dispatch was waiting
            handler(payload);
            store.trigger();
        });
    }
}

}  // namespace ZDFluxStoreTriggerExtension
