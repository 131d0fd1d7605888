#pragma once

// The form state asks for an empty run log.
struct FormClearEvent {
    friend bool operator==(const FormClearEvent &, const FormClearEvent &) = default;
};
