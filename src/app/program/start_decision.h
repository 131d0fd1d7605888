#pragma once

#include <QString>

#include <optional>

// What the command line decides before any window: go on with the start, or print and end.
struct StartDecision {
    std::optional<int> exitCode;  // none: go on
    QString standardOutput;       // to print before ending (the usage after "--help")
    QString standardError;        // to print before ending (why a command line was rejected, and the usage)
};
