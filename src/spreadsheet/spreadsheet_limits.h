#pragma once

#include <cstdint>

// Bounds on what one spreadsheet read may build, so that a hostile or broken file (a stray far
// cell, a huge repeat count, a zip bomb) fails with a clear message instead of exhausting memory.
// They leave ample room for real files: a million rows of sixteen columns fit.
namespace SpreadsheetLimits {
// Cells of all sheets of one file, counted as laid out after normalisation.
inline constexpr std::int64_t kMaxCells = 16 * 1024 * 1024;
// Bytes read from disk for one file.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t(1) << 30;
// Bytes inflated from one archive, all entries together.
inline constexpr std::int64_t kMaxInflatedBytes = std::int64_t(3) << 30;
}  // namespace SpreadsheetLimits
