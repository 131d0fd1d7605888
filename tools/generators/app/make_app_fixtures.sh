#!/usr/bin/env bash
# Regenerates the order-limits test sheets in tests/data/app/ (seed.json and restore.tsv there are
# written by hand). openpyxl (Debian python3-openpyxl) writes the workbook and the delimited texts;
# LibreOffice Calc headless turns the small patch set into ODS. Run from anywhere:
#   tools/generators/app/make_app_fixtures.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$here/../../.." && pwd)/tests/data/app"
scratch="$(mktemp -d /tmp/zd-app-fixtures.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

/usr/bin/python3 "$here/write_app_fixtures.py" "$out" "$scratch"

soffice --headless -env:UserInstallation=file://"$scratch/profile" --convert-to ods --outdir "$scratch/ods" \
  "$scratch/patch_small.xlsx" >/dev/null
cp "$scratch/ods/patch_small.ods" "$out/patch_small.ods"

echo "fixtures written to $out"
