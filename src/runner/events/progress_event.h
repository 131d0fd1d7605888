#pragma once

// A worker's progress: the stage bar (secondary false) or the item bar (secondary true).
struct ProgressEvent {
    int value = 0;  // the current position, counted from 1
    int total = 0;
    bool secondary = false;

    friend bool operator==(const ProgressEvent &, const ProgressEvent &) = default;
};
