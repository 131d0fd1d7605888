#pragma once

// A run has started: the shell is busy.
struct BusyEvent {
    friend bool operator==(const BusyEvent &, const BusyEvent &) = default;
};
