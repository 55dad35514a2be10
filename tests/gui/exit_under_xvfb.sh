#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb, with no window manager to activate its window: Esc ends it
# from the first moment, also while typing in the name box, and nothing is written.
#   exit_under_xvfb.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb_test_setup.sh" "$1"

# One start of the program on its own X server: in directory $1, type $2 (if any) into the
# window, press Esc and wait for the end.
cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
dir=$1 typed=$2 program=$3
cd "$dir"
"$program" >/dev/null 2>&1 &
pid=$!
# A program left running would keep the test waiting on its output.
trap 'kill "$pid" 2>/dev/null || true' EXIT
timeout 30 xdotool search --sync --onlyvisible --name '^MARVEK GENERAL$' >/dev/null
if [ -n "$typed" ]; then
  xdotool type --delay 20 "$typed"
fi
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program did not end on Esc"
  exit 1
fi
wait "$pid"
SESSION

run_case() {
  run_on_xvfb "$work/session.sh" "$1" "$2" "$program"
}

# No files: the focus starts in the name box.
mkdir "$work/empty"
run_case "$work/empty" "ROMMEL"
if [ -n "$(ls -A "$work/empty")" ]; then
  echo "FAIL: files were written: $(ls -A "$work/empty")"
  exit 1
fi

# A campaign in progress: the name is locked and the focus starts on EXIT.
mkdir "$work/campaign" "$work/before"
{
  printf '%s\r\n' "ROMMEL" "MARVEK II" "25" "1000" "1" "1" "-" "-" "-" "-" "-" "-" "BLITZKRIEG"
  for _ in $(seq 14 27); do printf '0\r\n'; done
  printf '%s\r\n' "MADRID" "1" "STANDARD" "256"
  for _ in $(seq 32 100); do printf '0\r\n'; done
} >"$work/campaign/sav.dat"
for _ in $(seq 80); do printf 'X\r\n'; done >"$work/campaign/hof.dat"
cp -p "$work/campaign/"* "$work/before/"
run_case "$work/campaign" ""
diff -r "$work/before" "$work/campaign"

echo "Esc ended the program both times; nothing was written"
