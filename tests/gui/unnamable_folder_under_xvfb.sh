#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started under Xvfb in a folder whose name is not UTF-8: a warning, a
# non-zero exit, and the folder exactly as it was (no lock file, no data file read or made).
#   unnamable_folder_under_xvfb.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb_test_setup.sh" "$1"

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
source "$(dirname "$0")/steps.sh"
program=$1 data=$2 work=$3
cd "$data"
"$program" >>"$work/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
box=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^WARNING$' |
  head -1) || { echo "FAIL: no warning was shown"; cat "$work/program.log"; exit 1; }
if xdotool search --all --onlyvisible --pid "$pid" --name '^MARVEK GENERAL$' >/dev/null 2>&1; then
  echo "FAIL: a window was opened on the folder"
  exit 1
fi
press_until_ended "$pid" "$box" Return
status=0
wait "$pid" || status=$?
[ "$status" = 1 ] || { echo "FAIL: the program ended with status $status, not 1"; exit 1; }
SESSION

# A campaign in a folder named in Latin-1, as an old archive or USB stick may hold it.
data="$work/$(printf 'feldz\xfcge')"
mkdir "$data"
printf '%s\r\n' "ROMMEL" "MARVEK II" >"$data/sav.dat"
touch -d '2001-01-01 00:00' "$data/sav.dat"
mkdir "$work/before"
cp -a "$data/." "$work/before/"

run_on_xvfb "$work/session.sh" "$program" "$data" "$work"
diff -r "$work/before" "$data" || { echo "FAIL: the folder was changed"; exit 1; }
[ "$(ls -A "$data")" = sav.dat ] || { echo "FAIL: the folder holds $(ls -A "$data")"; exit 1; }
[ "$(stat -c %Y "$data/sav.dat")" = "$(stat -c %Y "$work/before/sav.dat")" ] ||
  { echo "FAIL: sav.dat was touched"; exit 1; }
echo "The start in a folder named in Latin-1 ended with a warning and touched nothing"
