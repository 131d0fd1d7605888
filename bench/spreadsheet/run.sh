#!/usr/bin/env bash
# Times our spreadsheet reader against SheetJS (npm "xlsx"), openpyxl (read-only) and, for csv,
# Python's csv module, on generated files of 10k, 100k and 1M rows of 8 columns. Every reader turns
# every cell into text. The readers' texts are compared first on the smallest size.
#   bench/spreadsheet/run.sh                 (SIZES="10000 100000" to leave out the million)
# Needs: the bench preset (built here), node/npm, /usr/bin/python3 with python3-openpyxl.
# Each command runs RUNS times (5, or 3 for the million rows) and the median wall time counts.
# Then the goals of 100k rows are measured in pairs, ours and the anchor in turn (PAIRS pairs,
# 7 by default), and each ratio is printed beside its goal. The load average is printed at the
# start and the end: the machine is shared, and its load moves every figure.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
scratch="${SCRATCH:-/tmp/zd-spreadsheet-bench}"
sizes="${SIZES:-10000 100000 1000000}"
build="${BUILD_DIR:-$root/build/bench}"
mkdir -p "$scratch/data"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZD_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j3 --target spreadsheet_dump inflate_only >/dev/null
dump="$build/bench/spreadsheet/spreadsheet_dump"
inflate="$build/bench/spreadsheet/inflate_only"

if [[ ! -d "$scratch/node_modules/xlsx" ]]; then
  (cd "$scratch" && npm init -y >/dev/null && npm install --silent xlsx@0.18.5 >/dev/null)
fi
sheetjs=(env NODE_PATH="$scratch/node_modules" node --max-old-space-size=16384 "$here/read_sheetjs.js")
py=(/usr/bin/python3 "$here/read_python.py")

# Runs a command RUNS times (default 5; 3 for the million rows), prints "seconds kilobytes": the
# median wall time from a steady clock and the peak resident memory of the child itself.
measure() {
  local runs="${RUNS:-5}"
  [[ $n -ge 1000000 ]] && runs="${RUNS:-3}"
  /usr/bin/python3 "$here/measure.py" "$runs" "$@"
}

goal_rows=100000
for n in $sizes $goal_rows; do
  [[ -f "$scratch/data/rows$n.ods" ]] || /usr/bin/python3 "$here/generate.py" "$n" "$scratch/data"
done
echo "load at start: $(uptime)"

# Agreement: the readers' cell texts on the smallest size.
first="${sizes%% *}"
f="$scratch/data/rows$first"
"$dump" "$f.xlsx" >"$scratch/ours.xlsx.txt"
"$dump" "$f.ods" >"$scratch/ours.ods.txt"
"$dump" "$f.csv" >"$scratch/ours.csv.txt"
"${sheetjs[@]}" "$f.xlsx" --print >"$scratch/sheetjs.xlsx.txt"
"${sheetjs[@]}" "$f.ods" --print >"$scratch/sheetjs.ods.txt"
"${py[@]}" openpyxl "$f.xlsx" --print >"$scratch/openpyxl.xlsx.txt"
"${py[@]}" csv "$f.csv" --print >"$scratch/pycsv.csv.txt"
agree() { if cmp -s "$1" "$2"; then echo "agree: $(basename "$1") = $(basename "$2")"; else echo "DISAGREE: $1 $2"; diff "$1" "$2" | head -5; exit 1; fi; }
agree "$scratch/ours.xlsx.txt" "$scratch/sheetjs.xlsx.txt"
agree "$scratch/ours.xlsx.txt" "$scratch/openpyxl.xlsx.txt"
agree "$scratch/ours.csv.txt" "$scratch/pycsv.csv.txt"
agree "$scratch/ours.ods.txt" "$scratch/sheetjs.ods.txt"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0 && a == a + 0) printf "%.3f", a / b; else printf "-" }'; }
printf "\n%-8s %-5s %10s %10s | %-9s %10s %10s | %s\n" rows fmt "ours s" "ours MB" other "other s" "other MB" "time ratio / memory ratio (ours:other)"
for n in $sizes; do
  f="$scratch/data/rows$n"
  for fmt in xlsx ods csv; do
    read -r ot om < <(measure "$dump" "$f.$fmt" --quiet)
    others=("sheetjs")
    [[ $fmt == xlsx ]] && others+=("openpyxl" "inflate" "streamed")
    [[ $fmt == csv ]] && others+=("pycsv")
    for other in "${others[@]}"; do
      case $other in
        sheetjs) read -r tt tm < <(measure "${sheetjs[@]}" "$f.$fmt") ;;
        openpyxl) read -r tt tm < <(measure "${py[@]}" openpyxl "$f.$fmt") ;;
        pycsv) read -r tt tm < <(measure "${py[@]}" csv "$f.$fmt") ;;
        inflate) read -r tt tm < <(measure "$inflate" "$f.$fmt" xl/worksheets/sheet1.xml) ;;
        streamed) read -r tt tm < <(measure "$inflate" "$f.$fmt" xl/worksheets/sheet1.xml --stream) ;;
      esac
      printf "%-8s %-5s %10.4f %10.1f | %-9s %10.4f %10.1f | %s / %s\n" "$n" "$fmt" "$ot" "$(awk -v k="$om" 'BEGIN{print k/1024}')" \
        "$other" "$tt" "$(awk -v k="$tm" 'BEGIN{print k/1024}')" "$(ratio "$ot" "$tt")" "$(ratio "$om" "$tm")"
    done
  done
done

# The goals, each ratio from one paired measurement: ours and the anchor run in turn.
pairs="${PAIRS:-7}"
f="$scratch/data/rows$goal_rows"
paired() { /usr/bin/python3 "$here/measure.py" --pair "$pairs" "$@"; }
read -r _ _ _ _ csv_python < <(paired "$dump" "$f.csv" --quiet -- "${py[@]}" csv "$f.csv")
read -r _ xlsx_kb _ sheetjs_kb xlsx_sheetjs < <(paired "$dump" "$f.xlsx" --quiet -- "${sheetjs[@]}" "$f.xlsx")
read -r _ _ _ _ xlsx_inflate < <(paired "$dump" "$f.xlsx" --quiet -- "$inflate" "$f.xlsx" xl/worksheets/sheet1.xml)
read -r _ _ _ _ xlsx_streamed < <(paired "$dump" "$f.xlsx" --quiet -- "$inflate" "$f.xlsx" xl/worksheets/sheet1.xml --stream)
read -r _ _ _ _ ods_sheetjs < <(paired "$dump" "$f.ods" --quiet -- "${sheetjs[@]}" "$f.ods")
goal() { printf "%-34s %8s   goal <= %s\n" "$1" "$2" "$3"; }
printf "\ngoals, %s rows x 8 columns, %s pairs each (median of the pairwise ratios; memory: peak over peak)\n" "$goal_rows" "$pairs"
goal "csv time / Python csv" "$(printf "%.3f" "$csv_python")" 0.5
goal "xlsx time / SheetJS" "$(printf "%.3f" "$xlsx_sheetjs")" 0.06
goal "xlsx time / inflate only" "$(printf "%.3f" "$xlsx_inflate")" 1.5
printf "%-34s %8s   (no goal: the inflate through one small buffer)\n" "xlsx time / inflate only, streamed" "$(printf "%.3f" "$xlsx_streamed")"
goal "xlsx peak memory / SheetJS" "$(ratio "$xlsx_kb" "$sheetjs_kb")" 0.2
goal "ods time / SheetJS" "$(printf "%.3f" "$ods_sheetjs")" 0.06
echo "load at end: $(uptime)"
