#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two starts of the real program in one data folder, under Xvfb: the second shows a warning,
# ends with a non-zero exit and touches nothing, while the first goes on saving its battles;
# once the first has been killed, its lock is stale and the next start opens the campaign.
#   two_windows_under_xvfb.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb_test_setup.sh" "$1"

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
source "$(dirname "$0")/steps.sh"
program=$1 data=$2 work=$3
cd "$data"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

main_window() {  # the window of the program with pid $1
  timeout 30 xdotool search --all --sync --onlyvisible --pid "$1" --name '^MARVEK GENERAL$' | head -1
}
battles() { sed -n 5p sav.dat | tr -d '\r'; }
# Chooses the next scenario, its first outcome, and records it: the window's own buttons.
record_battle() {
  local window=$1 before
  before=$(battles)
  for place in "700 82" "700 106" "676 131"; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $place click 1
    sleep 0.2
  done
  for _ in $(seq 100); do [ "$(battles)" != "$before" ] && return 0; sleep 0.1; done
  echo "FAIL: the battle was not saved (sav.dat still shows $before battles)"
  exit 1
}
wait_end() {  # waits for pid $1 to end and sets `status` to its exit status
  status=0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && { echo "FAIL: the program ($2) did not end"; cat "$work/program.log"; xdotool search --all --onlyvisible --pid "$1" --name . getwindowname %@ 2>/dev/null; exit 1; }
  wait "$1" || status=$?
}

"$program" >>"$work/program.log" 2>&1 &
first=$!
pids+=("$first")
window=$(main_window "$first")
record_battle "$window"
[ "$(battles)" = 5 ] || { echo "FAIL: the first window saved $(battles) battles, not 5"; exit 1; }

# The second start: a warning, then its end; not a byte of the folder changes.
mkdir "$work/before"
cp -a . "$work/before/"
sleep 1.1  # a file touched now would show a later modification time
"$program" >>"$work/program.log" 2>&1 &
second=$!
pids+=("$second")
box=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$second" --name '^WARNING$' |
  head -1) || { echo "FAIL: the second start showed no warning"; exit 1; }
if xdotool search --all --onlyvisible --pid "$second" --name '^MARVEK GENERAL$' >/dev/null 2>&1; then
  echo "FAIL: the second start opened a window on the campaign"
  exit 1
fi
press_until_ended "$second" "$box" Return
wait_end "$second" "second start"
[ "$status" = 1 ] || { echo "FAIL: the second start ended with status $status, not 1"; exit 1; }
diff -r "$work/before" . || { echo "FAIL: the second start changed the folder"; exit 1; }
for name in $(ls -A); do
  [ "$(stat -c %Y.%s "$name")" = "$(stat -c %Y.%s "$work/before/$name")" ] ||
    { echo "FAIL: the second start touched $name"; exit 1; }
done

# The first window goes on: its next battle is saved beside the first.
record_battle "$window"
[ "$(battles)" = 6 ] || { echo "FAIL: sav.dat holds $(battles) battles, not 6"; exit 1; }
for slot in 35 36; do
  [ "$(sed -n "${slot}p" sav.dat | tr -d '\r')" = 256 ] ||
    { echo "FAIL: the first window's battles are not all marked played"; exit 1; }
done

# Killed, the first leaves its lock behind; the next start takes it over and opens.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
[ -e .marvek-general.lock ] || { echo "FAIL: no lock file was left by the killed program"; exit 1; }
"$program" >>"$work/program.log" 2>&1 &
third=$!
pids+=("$third")
window=$(main_window "$third")
[ -n "$window" ] || { echo "FAIL: the start after a kill did not open the campaign"; exit 1; }
press_until_ended "$third" "$window" Escape
wait_end "$third" "start after the kill"
[ "$status" = 0 ] || { echo "FAIL: the start after a kill ended with status $status"; exit 1; }
[ ! -e .marvek-general.lock ] || { echo "FAIL: the lock file stayed after the end"; exit 1; }
# The lock is taken on a thread of its own while the toolkit starts: the application must
# still be made on the main thread, or its keys can be lost.
if grep -q "not created in the main() thread" "$work/program.log"; then
  echo "FAIL: the application was made off the main thread"
  exit 1
fi
SESSION

# A second-game standard campaign after four battles (scenarios 1 to 4 played).
mkdir "$work/data"
{
  printf '%s\r\n' "ROMMEL" "MARVEK II" "25" "2800" "4" "2" "1" "1" "-" "-" "-" "-" "BLITZKRIEG"
  for _ in $(seq 14 27); do printf '0\r\n'; done
  printf '%s\r\n' "" "4" "STANDARD" "256" "256" "256" "256"
  for _ in $(seq 35 100); do printf '0\r\n'; done
} >"$work/data/sav.dat"

run_on_xvfb "$work/session.sh" "$program" "$work/data" "$work"
echo "The second window ended with a warning; the first's battles are all in sav.dat"
