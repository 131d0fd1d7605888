#pragma once

#include <cstdint>

// Bounds on what one spreadsheet read may build, so that a hostile or broken file (a stray far
// cell, a huge repeat count, a zip bomb, a text used by millions of cells) fails with a clear
// message instead of exhausting memory. They leave ample room for real files: a million rows of
// sixteen columns fit. docs/spreadsheet.md lists what each one guards against.
namespace SpreadsheetLimits {
// The fuzz targets' own build of the reader takes a sixteenth of the cells, characters and inflated
// bytes: under its instrumentation a grid at the full limit, which a few hundred bytes of xlsx or
// ods can ask for, takes over a minute and 2.6 GB, and the search would stall on such inputs
// (docs/fuzzing.md).
#if defined(ZD_SPREADSHEET_FUZZ_LIMITS)
inline constexpr std::int64_t kLimitDivisor = 16;
#else
inline constexpr std::int64_t kLimitDivisor = 1;
#endif
// Cells of all sheets of one file, counted as laid out (a row without cells counts as one).
inline constexpr std::int64_t kMaxCells = 16 * 1024 * 1024 / kLimitDivisor;
// Characters of all texts read from one file; a text that many cells share counts once.
inline constexpr std::int64_t kMaxTextCharacters = 128 * 1024 * 1024 / kLimitDivisor;
// Sheets of one file.
inline constexpr std::int64_t kMaxSheets = 10000;
// Bytes read from disk for one file.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t(1) << 30;
// Bytes inflated from one archive, all entries together.
inline constexpr std::int64_t kMaxInflatedBytes = (std::int64_t(3) << 30) / kLimitDivisor;
// Bytes of one archive entry that is read whole rather than streamed (workbook, relationships,
// styles): these parts are parsed into a tree, which costs many times their size.
inline constexpr std::int64_t kMaxWholePartBytes = std::int64_t(16) << 20;
}  // namespace SpreadsheetLimits
