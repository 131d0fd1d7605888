#pragma once

#include <QWidget>

#include <concepts>

// A view without state of its own, built by a state object that hands itself over: through it
// the view reaches that state and the state's current control (typed W). The state builds the
// view inside its own control, so it outlives the view.
template <class W, class S>
    requires requires(const S &state) {
        { state.widget() } -> std::convertible_to<W *>;
    }
class ZDStateHolderView : public QWidget {
public:
    explicit ZDStateHolderView(S *state, QWidget *parent = nullptr) : QWidget(parent), m_state(state) {}

    S *state() const { return m_state; }
    W *widget() const { return m_state->widget(); }

private:
    S *m_state;
};
