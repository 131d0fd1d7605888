#!/usr/bin/env bash
# Copies the control kit's third-party assets from the npm registry into assets/, once. The
# copies are committed; nothing is fetched at build or run time. Run again only to change a
# pinned version, then review the diff.
#
#   tools/generators/controls_assets/copy-npm-assets.sh
#
# - Lucide line icons (lucide-static): only the icons named in lucide-icons.txt, with the
#   stroke colour "currentColor" made "#000000" (the program tints them itself).
# - Roboto Mono (@fontsource/roboto-mono): the Latin and Latin-extended subsets, regular and bold.
# - Icon fonts and their glyph maps (react-native-vector-icons): the four families the icon
#   table draws from.
set -euo pipefail

LUCIDE_VERSION=1.87.0
ROBOTO_MONO_VERSION=5.3.0
VECTOR_ICONS_VERSION=10.3.0

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
assets="$root/assets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fetch() {  # package version -> unpacked folder
  local dir="$work/$(echo "$1" | tr '/@' '__')"
  mkdir -p "$dir"
  (cd "$dir" && npm pack --silent "$1@$2" >/dev/null && tar xzf ./*.tgz)
  echo "$dir/package"
}

lucide=$(fetch lucide-static "$LUCIDE_VERSION")
mono=$(fetch @fontsource/roboto-mono "$ROBOTO_MONO_VERSION")
vector=$(fetch react-native-vector-icons "$VECTOR_ICONS_VERSION")

mkdir -p "$assets/icons/lucide" "$assets/fonts/RobotoMono" "$assets/fonts/icons/glyphmaps" "$assets/licenses"
rm -f "$assets/icons/lucide/"*.svg
while read -r name; do
  [[ -z "$name" ]] && continue
  src="$lucide/icons/$name.svg"
  [[ -f "$src" ]] || { echo "lucide-static $LUCIDE_VERSION has no icon $name" >&2; exit 1; }
  sed 's/currentColor/#000000/g' "$src" >"$assets/icons/lucide/$name.svg"
done <"$here/lucide-icons.txt"
cp "$lucide/LICENSE" "$assets/licenses/lucide-ISC.txt"

rm -f "$assets/fonts/RobotoMono/"*
for subset in latin latin-ext; do
  for weight in 400 700; do
    cp "$mono/files/roboto-mono-$subset-$weight-normal.woff" "$assets/fonts/RobotoMono/"
  done
done
cp "$mono/LICENSE" "$assets/licenses/roboto-mono-OFL.txt"

for family in MaterialIcons MaterialCommunityIcons AntDesign Foundation; do
  cp "$vector/Fonts/$family.ttf" "$assets/fonts/icons/"
  cp "$vector/glyphmaps/$family.json" "$assets/fonts/icons/glyphmaps/"
done
cp "$vector/LICENSE" "$assets/licenses/react-native-vector-icons-MIT.txt"

echo "copied: lucide-static $LUCIDE_VERSION, @fontsource/roboto-mono $ROBOTO_MONO_VERSION," \
     "react-native-vector-icons $VECTOR_ICONS_VERSION"
