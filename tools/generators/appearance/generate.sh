#!/usr/bin/env bash
# Regenerates the committed appearance data once; nothing here runs at build or run time.
#   - src/controls/theme/seed_color_schemes.inc: the Material colour schemes of the two seed colours,
#     from the npm package @material/material-color-utilities (pinned below);
#   - assets/flags/nl.svg and us.svg: the two flags of the language picker, from Debian's
#     iso-flags-svg (public domain; fetched as a package file, not installed).
# Needs node and npm, apt-get and dpkg-deb. Run from anywhere: tools/generators/appearance/generate.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm init -y >/dev/null && npm install --no-audit --no-fund --silent @material/material-color-utilities@0.3.0)
node "$root/tools/generators/appearance/make_seed_schemes.mjs" "$work/node_modules" \
  "$root/src/controls/theme/seed_color_schemes.inc" 0xFF6750A4 0xFF2196F3

(cd "$work" && apt-get download -qq iso-flags-svg 2>/dev/null && dpkg-deb -x iso-flags-svg_*.deb flags)
mkdir -p "$root/assets/flags"
for code in nl us; do
  cp "$work/flags/usr/share/iso-flags-svg/country-4x3/$code.svg" "$root/assets/flags/$code.svg"
done
echo "generate.sh: schemes and flags written"
