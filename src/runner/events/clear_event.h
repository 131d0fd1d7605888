#pragma once

// Empties the run log and the breadcrumbs (fired when a run starts; also accepted from a port).
struct ClearEvent {
    friend bool operator==(const ClearEvent &, const ClearEvent &) = default;
};
