/*
 * Keeps the listener list and closed flag in one shared State, which streams reach only through a
 * weak pointer, so a stream that outlives its controller subscribes to nothing. Each delivery
 * walks a copy of the list. It runs the handler at once or queues it on a paused listener, then
 * drops inactive listeners. Resume replays the queue in order.
 */
#pragma once

#include "zd_stream.h"

#include <memory>
#include <vector>

// The writing end of a broadcast ZDStream: any number of listeners; what is added while nobody
// listens is not kept. A paused listener gets its deliveries when it resumes.
template <class T>
class ZDStreamController {
public:
    ZDStreamController() : m_state(std::make_shared<State>()) {}

    ZDStream<T> stream() const
    {
        std::weak_ptr<State> weak = m_state;
        return ZDStream<T>([weak](typename ZDStream<T>::Handlers handlers) {
            auto state = weak.lock();
            if (!state)
                return ZDStreamSubscription();
            auto listener = std::make_shared<Listener>();
            listener->handlers = std::move(handlers);
            // A late subscriber to a closed stream gets only onDone, and an empty subscription
            // whose calls do nothing.
            if (state->closed) {
                if (listener->handlers.onDone)
                    listener->handlers.onDone();
                return ZDStreamSubscription();
            }
            state->listeners.push_back(listener);
            std::weak_ptr<Listener> weakListener = listener;
            return ZDStreamSubscription(
                [weak, weakListener] {
                    // Cancel marks the listener inactive first, so a copy of the list already
                    // being walked skips it, and then removes it from the list.
                    auto l = weakListener.lock();
                    if (!l)
                        return;
                    l->active = false;
                    if (auto s = weak.lock())
                        std::erase(s->listeners, l);
                },
                [weakListener] {
                    // Pauses nest: two pause calls need two resume calls before anything is
                    // delivered.
                    if (auto l = weakListener.lock())
                        ++l->pauseCount;
                },
                [weak, weakListener] {
                    auto l = weakListener.lock();
                    if (!l || l->pauseCount == 0)
                        return;
                    if (--l->pauseCount == 0) {
                        // The queue is moved out so that deliveries queued during the replay land
                        // in a fresh list. Example: pause, add(1), add(2), resume gives onData(1)
                        // then onData(2).
                        auto held = std::move(l->held);
                        l->held.clear();
                        for (auto &delivery : held)
                            if (l->active)
                                delivery();
                        // A replayed close, or a cancelOnError error, leaves the listener
                        // inactive. It is removed here because deliver() kept it in the list while
                        // it was paused.
                        if (!l->active)
                            if (auto s = weak.lock())
                                std::erase(s->listeners, l);
                    }
                });
        });
    }

    bool hasListener() const { return !m_state->listeners.empty(); }

    // After close() nothing more is delivered.
    void add(const T &value)
    {
        if (m_state->closed)
            return;
        deliver([value](Listener &l) {
            if (l.handlers.onData)
                l.handlers.onData(value);
        });
    }

    void addError(std::exception_ptr error)
    {
        if (m_state->closed)
            return;
        deliver([error](Listener &l) {
            // With cancelOnError the listener still receives this error and is removed afterwards.
            if (l.handlers.cancelOnError)
                l.active = false;
            if (l.handlers.onError)
                l.handlers.onError(error);
        });
    }

    void close()
    {
        if (m_state->closed)
            return;
        m_state->closed = true;
        // A paused listener stays until it resumes and receives what it was held, the end last.
        deliver([](Listener &l) {
            l.active = false;
            if (l.handlers.onDone)
                l.handlers.onDone();
        });
    }

private:
    struct Listener {
        typename ZDStream<T>::Handlers handlers;
        bool active = true;
        int pauseCount = 0;
        std::vector<std::function<void()>> held;
    };
    struct State {
        std::vector<std::shared_ptr<Listener>> listeners;
        bool closed = false;
    };

    template <class F>
    void deliver(F f)
    {
        const auto listeners = m_state->listeners;  // a listener may cancel while we deliver
        for (const auto &l : listeners) {
            if (!l->active)
                continue;
            // The queued call captures the listener weakly because the listener owns its queue; a
            // strong capture would keep it alive.
            if (l->pauseCount > 0) {
                std::weak_ptr<Listener> weak = l;
                l->held.push_back([weak, f] {
                    if (auto held = weak.lock())
                        f(*held);
                });
                continue;
            }
            f(*l);
        }
        // Removes listeners that cancelled during the walk or were ended by close() or
        // cancelOnError. Paused ones stay active until their queue is replayed.
        std::erase_if(m_state->listeners, [](const auto &l) { return !l->active; });
    }

    std::shared_ptr<State> m_state;
};
