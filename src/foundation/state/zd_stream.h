#pragma once

#include "zd_stream_subscription.h"

#include <exception>
#include <functional>

// A source of values, errors and one end, that starts delivering when it is listened to.
// Streams here are synchronous: a value is delivered within the call that adds it.
template <class T>
class ZDStream {
public:
    struct Handlers {
        std::function<void(const T &)> onData;
        std::function<void(std::exception_ptr)> onError;
        std::function<void()> onDone;
        bool cancelOnError = false;
    };
    using Subscribe = std::function<ZDStreamSubscription(Handlers handlers)>;

    ZDStream() = default;
    explicit ZDStream(Subscribe subscribe) : m_subscribe(std::move(subscribe)) {}

    ZDStreamSubscription listen(std::function<void(const T &)> onData,
                                std::function<void(std::exception_ptr)> onError = {},
                                std::function<void()> onDone = {}, bool cancelOnError = false) const
    {
        return listen(Handlers{std::move(onData), std::move(onError), std::move(onDone), cancelOnError});
    }

    ZDStreamSubscription listen(Handlers handlers) const
    {
        return m_subscribe ? m_subscribe(std::move(handlers)) : ZDStreamSubscription();
    }

private:
    Subscribe m_subscribe;
};
