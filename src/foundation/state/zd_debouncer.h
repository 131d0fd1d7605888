#pragma once

#include "foundation/ordering/single_shot_timer.h"
#include "zd_stream.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// A stream transformer that limits the rate of values. With maxWait set (the throttler) the
// window opened by the first value of a burst is not restarted: a leading value passes at once,
// later ones are held, and the last held value passes when the window ends. Without maxWait
// every value restarts the window (a plain debounce). Timers come from an injectable starter.
template <class T>
class ZDDebouncer {
public:
    ZDDebouncer(std::chrono::milliseconds wait, std::optional<std::chrono::milliseconds> maxWait, bool leading,
                bool trailing, SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter())
        : m_wait(wait), m_maxWait(maxWait), m_leading(leading), m_trailing(trailing),
          m_startTimer(std::move(startTimer))
    {
    }

    std::chrono::milliseconds wait() const { return m_wait; }
    std::optional<std::chrono::milliseconds> maxWait() const { return m_maxWait; }
    bool leading() const { return m_leading; }
    bool trailing() const { return m_trailing; }

    // Nothing happens until the result is listened to; then the input is listened to with the
    // same cancel-on-error flag, and pause, resume and cancel pass through to it.
    ZDStream<T> bind(ZDStream<T> input) const
    {
        ZDDebouncer settings = *this;
        return ZDStream<T>([settings, input](typename ZDStream<T>::Handlers out) {
            auto state = std::make_shared<State>(settings);
            state->out = std::move(out);
            // The input's handlers keep the state alive as long as the input holds them.
            state->input = input.listen(
                [state](const T &value) { State::onValue(state, value); },
                [state](std::exception_ptr error) {
                    if (state->out.cancelOnError)
                        state->clearWindow();
                    // Held inside the state itself, so it must not own the state.
                    state->deliver([s = state.get(), error] {
                        if (s->out.onError)
                            s->out.onError(error);
                    });
                },
                [state] { State::onInputDone(state); }, state->out.cancelOnError);
            std::weak_ptr<State> weak = state;
            return ZDStreamSubscription(
                [weak] {
                    if (auto s = weak.lock()) {
                        s->closed = true;
                        s->clearWindow();
                        auto in = s->input;
                        in.cancel();
                        s->input = {};
                    }
                },
                [weak] {
                    if (auto s = weak.lock()) {
                        ++s->paused;
                        s->input.pause();
                    }
                },
                [weak] {
                    if (auto s = weak.lock()) {
                        if (s->paused == 0)
                            return;
                        s->input.resume();
                        if (--s->paused == 0)
                            s->flushHeld();
                    }
                });
        });
    }

private:
    struct State {
        explicit State(ZDDebouncer s) : settings(std::move(s)) {}

        ZDDebouncer settings;
        typename ZDStream<T>::Handlers out;
        ZDStreamSubscription input;
        SingleShotTimer::Cancel window;  // empty when no window is open
        bool isDone = false;
        bool closed = false;
        std::optional<T> pending;
        // While the output is paused, what it would receive (a window may end meanwhile) waits.
        int paused = 0;
        std::vector<std::function<void()>> held;

        template <class F>
        void deliver(F delivery)
        {
            if (paused > 0)
                held.push_back(std::move(delivery));
            else
                delivery();
        }
        void flushHeld()
        {
            auto waiting = std::move(held);
            held.clear();
            for (auto &delivery : waiting)
                delivery();
        }

        void clearWindow()
        {
            auto cancel = std::move(window);
            window = nullptr;
            if (cancel)
                cancel();
        }
        void pass(const T &value)
        {
            deliver([this, value] {
                if (!closed && out.onData)
                    out.onData(value);
            });
        }
        void close()
        {
            deliver([this] {
                if (closed)
                    return;
                closed = true;
                if (out.onDone)
                    out.onDone();
            });
        }
        void openWindow(const std::shared_ptr<State> &self)
        {
            std::chrono::milliseconds length = settings.m_wait;
            if (settings.m_maxWait && *settings.m_maxWait < length)
                length = *settings.m_maxWait;
            // The timer keeps the state alive: a value held when the input ends still passes.
            window = settings.m_startTimer(length, [self] { self->windowEnded(); });
        }
        void windowEnded()
        {
            window = nullptr;
            if (pending) {
                T value = std::move(*pending);
                pending.reset();
                if (settings.m_trailing)
                    pass(value);
            }
            if (isDone)
                close();
        }
        static void onValue(const std::shared_ptr<State> &self, const T &value)
        {
            self->pending = value;
            if (!self->window) {
                if (self->settings.m_leading) {
                    self->pending.reset();
                    self->pass(value);
                }
                self->openWindow(self);
            } else if (!self->settings.m_maxWait) {
                self->clearWindow();
                self->openWindow(self);
            }
        }
        static void onInputDone(const std::shared_ptr<State> &self)
        {
            self->isDone = true;
            if (!self->window) {
                self->clearWindow();
                self->close();
            }
        }
    };

    std::chrono::milliseconds m_wait;
    std::optional<std::chrono::milliseconds> m_maxWait;
    bool m_leading;
    bool m_trailing;
    SingleShotTimer::Starter m_startTimer;
};
