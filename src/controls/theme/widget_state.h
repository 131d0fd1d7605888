#pragma once

#include <QFlags>

// The interaction states that a style may answer differently.
enum class WidgetState { hovered = 0x1, focused = 0x2, pressed = 0x4, disabled = 0x8 };
Q_DECLARE_FLAGS(WidgetStates, WidgetState)
Q_DECLARE_OPERATORS_FOR_FLAGS(WidgetStates)
