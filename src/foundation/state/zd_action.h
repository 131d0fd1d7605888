#pragma once

#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/ordering/microtask_queue.h"
#include "zd_action_subscription.h"

#include <QFuture>
#include <QPromise>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

// A typed event that any number of listeners follow. call() (and post(), which makes no future)
// schedules one microtask per listener, in the order of listen(), and returns at once; listeners
// added or removed later do not change that dispatch. ZDAction<> (payload void) carries nothing.
template <class T = void>
class ZDAction {
public:
    using Payload = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using Listener = std::conditional_t<std::is_void_v<T>, std::function<void()>, std::function<void(const Payload &)>>;

    ZDAction() : m_state(std::make_shared<State>()) {}
    ZDAction(const ZDAction &) = delete;
    ZDAction &operator=(const ZDAction &) = delete;

    ZDActionSubscription listen(Listener listener)
    {
        const int id = m_state->nextId++;
        m_state->listeners.push_back({id, std::make_shared<const Listener>(std::move(listener))});
        std::weak_ptr<State> weak = m_state;
        return ZDActionSubscription([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->listeners, [id](const Entry &e) { return e.id == id; });
        });
    }

    int listenerCount() const { return static_cast<int>(m_state->listeners.size()); }

    // Completes when every listener of this dispatch has run, or fails with the first failure
    // once all of them have run. Each failure of a listener also goes to UncaughtErrorHandler,
    // once. Without listeners it is complete at once.
    QFuture<void> call(Payload payload = {})
    {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        QFuture<void> future = promise->future();
        if (m_state->listeners.empty()) {
            promise->finish();
            return future;
        }
        dispatch(std::move(payload), std::move(promise));
        return future;
    }

    // As call(), for a caller that does not wait for the listeners: no future is made (the run
    // log is added to thousands of times a second). Failures go to UncaughtErrorHandler.
    void post(Payload payload = {})
    {
        if (!m_state->listeners.empty())
            dispatch(std::move(payload), nullptr);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<const Listener> listener;  // shared with the dispatches under way
    };
    struct State {
        std::vector<Entry> listeners;
        int nextId = 1;
    };
    struct Dispatch {
        Dispatch(Payload p, std::shared_ptr<QPromise<void>> f, std::size_t n)
            : payload(std::move(p)), promise(std::move(f)), remaining(n)
        {
        }
        const Payload payload;
        std::shared_ptr<QPromise<void>> promise;  // none for post()
        std::size_t remaining;
        std::exception_ptr failure;
    };

    void dispatch(Payload payload, std::shared_ptr<QPromise<void>> promise)
    {
        auto dispatch = std::make_shared<Dispatch>(std::move(payload), std::move(promise), m_state->listeners.size());
        for (const Entry &entry : m_state->listeners) {
            scheduleMicrotask([listener = entry.listener, dispatch] {
                try {
                    if constexpr (std::is_void_v<T>)
                        (*listener)();
                    else
                        (*listener)(dispatch->payload);
                } catch (...) {
                    // The caller may never look at the future: the failure is reported here too,
                    // once, and the future carries the first one.
                    UncaughtErrorHandler::report(std::current_exception());
                    if (!dispatch->failure)
                        dispatch->failure = std::current_exception();
                }
                if (--dispatch->remaining == 0 && dispatch->promise) {
                    if (dispatch->failure)
                        dispatch->promise->setException(dispatch->failure);
                    dispatch->promise->finish();
                }
            });
        }
    }

    std::shared_ptr<State> m_state;
};
