#!/usr/bin/env bash
# Takes the program's screenshots as a user sees them: scripts/run-demo under Xvfb, driven with
# xdotool (scripts/install-deps --tools), for one theme mode and language. The window has no window
# manager around it and stands at the screen's top left at 1280 x 720, so the clicks are fixed
# points of that layout. Needs the release build (make run builds it).
#   tools/generators/app/program_screenshots.sh light|dark en_US|nl_NL OUT_DIR
# Writes login, login_busy, login_failed, forgot, forgot_filled, runner, form, running and done
# (PNG) into OUT_DIR; docs/program-*.png are two of them. The preferences live in a temporary
# folder, never in the user's own.
set -euo pipefail
mode=$1
locale=$2
out=$(mkdir -p "$3" && cd "$3" && pwd)
root="$(cd "$(dirname "$0")/../../.." && pwd)"

config=$(mktemp -d /tmp/norvo-shots.XXXXXX)
mkdir -p "$config/Example Company"
printf '[General]\ntheme.mode=%s\nuserlocale=%s\n' "$mode" "$locale" >"$config/Example Company/norvo_order_limits.conf"
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
xvfb=$!
demo=""
finish() {
  [[ -n $demo ]] && kill "$demo" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$config"
}
trap finish EXIT
sleep 1
export DISPLAY=$display XDG_CONFIG_HOME=$config

(cd "$root" && exec scripts/run-demo) >"$out/run-demo.txt" 2>&1 &
demo=$!
sleep 6
shot() { import -window root -crop 1280x720+0+0 "$out/$1.png"; }
click() { xdotool mousemove "$1" "$2" click 1; }

shot login
click 640 345; xdotool type --delay 20 demo
click 640 400; xdotool type --delay 20 wrong; xdotool key Return; sleep 0.4
xdotool mousemove 900 600; sleep 0.2; shot login_busy
sleep 2; shot login_failed
click 683 440; sleep 1; shot forgot                       # "Forgot password?"
click 640 400; xdotool type --delay 20 demo@norvo.example; sleep 0.5
xdotool mousemove 900 600; sleep 0.2; shot forgot_filled
click 545 540; sleep 1                                     # Cancel
click 640 400; xdotool key ctrl+a; xdotool type --delay 20 norvo-demo; xdotool key Return; sleep 3
shot runner
click 1227 100; sleep 2                                    # the folder button: the file dialog
xdotool type --delay 20 bestellimieten.xlsx; xdotool key Return; sleep 2
click 612 173; sleep 1; click 100 227; sleep 1.5           # the sheet dropdown, its first sheet
xdotool mousemove 700 120; sleep 0.3; shot form
click 1157 643; sleep 0.7; shot running                    # Start
sleep 4; shot done
kill "$(pgrep -P "$demo" -f norvo_order_limits)"
wait "$demo" || true
demo=""
echo "screenshots in $out"
