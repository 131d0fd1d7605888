#pragma once

// Asks the worker to stop (to its abort port); arriving through the reply port it ends the run
// controller's aborting state.
struct AbortEvent {
    friend bool operator==(const AbortEvent &, const AbortEvent &) = default;
};
