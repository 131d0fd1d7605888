#pragma once

#include "widget_state.h"

#include <QColor>

#include <optional>

// A colour that depends on the interaction state: `disabled` wins over `pressed`, `pressed` over
// `hovered`; `all` is used where no state-specific colour is given.
struct WidgetStateColor {
    QColor all;
    std::optional<QColor> pressed;
    std::optional<QColor> hovered;
    std::optional<QColor> disabled;

    static WidgetStateColor allStates(const QColor &c) { return {c, std::nullopt, std::nullopt, std::nullopt}; }

    QColor resolve(WidgetStates states) const
    {
        if (disabled && states.testFlag(WidgetState::disabled))
            return *disabled;
        if (pressed && states.testFlag(WidgetState::pressed))
            return *pressed;
        if (hovered && states.testFlag(WidgetState::hovered))
            return *hovered;
        return all;
    }

    bool operator==(const WidgetStateColor &) const = default;
};
