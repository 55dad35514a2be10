#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a 1280x1024 screen under Xvfb: CAMPAIGN HISTORY, opened with Ctrl+H for
# the first time, lies whole on the screen and over none of the main window's NAME box and
# its LB, BAT and OK buttons, which the player goes on using while it is open.
#   history_place_under_xvfb.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb_test_setup.sh" "$1"
screen_size=1280x1024

write_session <<'SESSION'
program=$1 data=$2
cd "$data"
"$program" >"$data/../program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^MARVEK GENERAL$' | head -1)
focus "$main"
history=""
for _ in $(seq 5); do
  xdotool key ctrl+h
  history=$(timeout 5 xdotool search --sync --onlyvisible --name '^CAMPAIGN HISTORY$' | head -1) && break
done
[ -n "$history" ] || { echo "FAIL: Ctrl+H opened no history window"; exit 1; }
sleep 0.5  # the window's own fitting to the screen, queued as it shows

# rect WINDOW: its place and size on the screen as "x y width height".
rect() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
read -r mx my _ _ <<<"$(rect "$main")"
read -r hx hy hw hh <<<"$(rect "$history")"
echo "main window at $mx,$my; history window at $hx,$hy, ${hw}x$hh"
[ "$hx" -ge 0 ] && [ "$hy" -ge 0 ] && [ $((hx + hw)) -le 1280 ] && [ $((hy + hh)) -le 1024 ] ||
  { echo "FAIL: the history window is not whole on the screen"; exit 1; }
# The controls where the main window lays them out: name, left, top, width, height.
while read -r name left top width height; do
  cx=$((mx + left)) cy=$((my + top))
  if [ "$hx" -lt $((cx + width)) ] && [ "$cx" -lt $((hx + hw)) ] &&
    [ "$hy" -lt $((cy + height)) ] && [ "$cy" -lt $((hy + hh)) ]; then
    echo "FAIL: the history window covers $name"
    exit 1
  fi
done <<'CONTROLS'
NAME 200 72 153 22
LB 680 72 41 20
BAT 680 96 41 20
OK 632 120 89 22
CONTROLS
press_until_closed "$history" Escape
press_until_ended "$pid" "$main" Escape
SESSION

# A first-game campaign after one battle, and settings of the test's own: no place kept yet.
mkdir "$work/data"
{
  printf '%s\r\n' "ROMMEL" "MARVEK II" "25" "1000" "1" "1" "-" "-" "-" "-" "-" "-" "BLITZKRIEG"
  for _ in $(seq 14 27); do printf '0\r\n'; done
  printf '%s\r\n' "MADRID" "1" "STANDARD" "256"
  for _ in $(seq 32 100); do printf '0\r\n'; done
} >"$work/data/sav.dat"
HOME="$work" XDG_CONFIG_HOME="$work/config" run_on_xvfb "$work/session.sh" "$program" "$work/data" ||
  { cat "$work/program.log"; exit 1; }
echo "The history window opened whole on the screen, over none of NAME, LB, BAT and OK"
