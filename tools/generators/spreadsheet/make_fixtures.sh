#!/usr/bin/env bash
# Regenerates the spreadsheet test fixtures in tests/data/spreadsheet/ with real spreadsheet
# programs: openpyxl (Debian python3-openpyxl), LibreOffice Calc headless and SheetJS (npm "xlsx",
# installed into a scratch folder outside the repository). Run from anywhere:
#   tools/generators/spreadsheet/make_fixtures.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$here/../../.." && pwd)/tests/data/spreadsheet"
scratch="$(mktemp -d /tmp/zd-spreadsheet-fixtures.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

# Delimited text, written byte for byte.
/usr/bin/python3 "$here/write_text_fixtures.py" "$out"

# openpyxl: shared strings, numbers, dates and times, booleans, fills, several sheets, gaps, a merge.
/usr/bin/python3 "$here/write_openpyxl_fixture.py" "$out/openpyxl.xlsx"

# LibreOffice: the openpyxl workbook saved as ODS (repeated and covered cells, styles, blanks and
# tabs as marks) and saved again from that ODS as xlsx.
cp "$out/openpyxl.xlsx" "$scratch/calc.xlsx"
soffice --headless -env:UserInstallation=file://"$scratch/profile" --convert-to ods --outdir "$scratch/ods" "$scratch/calc.xlsx" >/dev/null
cp "$scratch/ods/calc.ods" "$out/libreoffice.ods"
soffice --headless -env:UserInstallation=file://"$scratch/profile" --convert-to xlsx:"Calc MS Excel 2007 XML" --outdir "$scratch/xlsx" "$scratch/ods/calc.ods" >/dev/null
cp "$scratch/xlsx/calc.xlsx" "$out/libreoffice.xlsx"

# Hand-made archives for what the programs above do not write: ODS line-break marks, absolute
# relationship targets, multi-run inline strings, and hostile files (far cells, huge repeats,
# entity declarations).


# SheetJS: inline and shared strings, numbers, booleans, dates.
(cd "$scratch" && npm init -y >/dev/null && npm install --silent xlsx@0.18.5 >/dev/null)
NODE_PATH="$scratch/node_modules" node "$here/write_sheetjs_fixtures.js" "$out"

/usr/bin/python3 "$here/write_handmade_fixtures.py" "$out"

echo "fixtures written to $out"
