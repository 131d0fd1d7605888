#pragma once

// A run has ended or failed: the shell is no longer busy.
struct ReadyEvent {
    friend bool operator==(const ReadyEvent &, const ReadyEvent &) = default;
};
