#!/usr/bin/env bash
# Reads each hostile file of tools/generators/spreadsheet/write_hostile_files.py (written at full
# size into a scratch folder) with our reader and prints its outcome, wall time and peak resident
# memory (GNU time). The goal for every one: read correctly or refused with a clear message within
# 15 s and 1 GiB.
#   bench/spreadsheet/hostile.sh                        (OTHER=path/to/spreadsheet_dump adds a
#                                                        second build's figures, e.g. an older one)
# Every read runs under an address-space limit (AS_LIMIT_GB, 7 by default) and a time limit of two
# minutes, so that a reader that runs away fails instead of exhausting a shared machine.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
scratch="${SCRATCH:-/tmp/zd-spreadsheet-hostile}"
build="${BUILD_DIR:-$root/build/bench}"
limit=$(( ${AS_LIMIT_GB:-7} * 1024 * 1024 * 1024 ))
mkdir -p "$scratch"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZD_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j3 --target spreadsheet_dump >/dev/null
ours="$build/bench/spreadsheet/spreadsheet_dump"
[[ -f "$scratch/grid_1m_x16.xlsx" ]] || /usr/bin/python3 "$root/tools/generators/spreadsheet/write_hostile_files.py" "$scratch"

# Prints "seconds MB outcome" for one read.
measure() {
  local out
  out=$( { timeout 120 /usr/bin/time -f "@@ %e %M" prlimit --as="$limit" "$1" "$2" --quiet 2>&1 || true; } )
  local figures outcome
  figures=$(grep '^@@' <<<"$out" | tail -1)
  outcome=$(grep -v '^@@' <<<"$out" | grep -v '^Command' | head -1 | cut -c1-90)
  [[ -n "$figures" ]] || figures="@@ >120 -"
  read -r _ seconds kb <<<"$figures"
  printf "%8s %9s  %s" "$seconds" "$( [[ $kb == - ]] && echo - || awk -v k="$kb" 'BEGIN { printf "%.0f", k / 1024 }')" "$outcome"
}

printf "%-30s %8s %9s  %s\n" file "s" "MB" outcome
for file in "$scratch"/*; do
  name=$(basename "$file")
  printf "%-30s %s\n" "$name" "$(measure "$ours" "$file")"
  if [[ -n "${OTHER:-}" ]]; then
    printf "%-30s %s\n" "  (other build)" "$(measure "$OTHER" "$file")"
  fi
done
