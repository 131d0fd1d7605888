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

# LibreOffice: a workbook saved as ODS with a password (its parts encrypted), through its API.
/usr/bin/python3 "$here/write_password_protected_ods.py" "$out/password_protected.ods" "$scratch/profile"

# openpyxl: formulas stored without a computed value.
/usr/bin/python3 "$here/write_openpyxl_formulas.py" "$out/openpyxl_formulas.xlsx"

# LibreOffice's csv export with a semicolon separator, as Dutch spreadsheet users save their
# lists: text cells quoted, a line break inside a quoted cell. LibreOffice 7.4 writes no
# byte-order mark; the second copy carries the one that "CSV UTF-8" exports of other spreadsheet
# programs put in front, byte for byte the same otherwise.
/usr/bin/python3 "$here/write_order_list.py" "$scratch/bestelling.xlsx"
soffice --headless -env:UserInstallation=file://"$scratch/profile" --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1' --outdir "$scratch/csv" "$scratch/bestelling.xlsx" >/dev/null
cp "$scratch/csv/bestelling.csv" "$out/libreoffice_semicolon.csv"
{ printf '\xef\xbb\xbf'; cat "$scratch/csv/bestelling.csv"; } >"$out/libreoffice_semicolon_bom.csv"

# Archives whose headers claim almost 4 GiB in a file of 141 and 160 bytes (the larger hostile
# files are written at test time by the same script).
/usr/bin/python3 "$here/write_hostile_files.py" "$out" --only lying_headers.xlsx,lying_headers.ods


# SheetJS: inline and shared strings, numbers, booleans, dates.
(cd "$scratch" && npm init -y >/dev/null && npm install --silent xlsx@0.18.5 >/dev/null)
NODE_PATH="$scratch/node_modules" node "$here/write_sheetjs_fixtures.js" "$out"

/usr/bin/python3 "$here/write_handmade_fixtures.py" "$out"

echo "fixtures written to $out"
