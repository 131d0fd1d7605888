#pragma once

#include <chrono>

// The longest a test waits for something that must happen (an answer, a signal, a file, a
// process): a safety net against a hang, never a measure of speed. Generous, because the suite
// also runs under the sanitizers on two busy cores.
inline constexpr std::chrono::milliseconds kWaitLimit{30000};
inline constexpr int kWaitLimitMs = static_cast<int>(kWaitLimit.count());
