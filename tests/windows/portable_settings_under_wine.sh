#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings of the Windows zip under Wine on Xvfb: unpacked into a fresh folder and a fresh
# Wine prefix, the program opens the "CAMPAIGN HISTORY" window, whose place is a setting, and
# ends. With the zip's portable.txt beside it the setting is in marvek-general.ini there and
# nothing is in the registry; with the marker deleted it is in the registry
# (HKCU\Software\marvek-general) and no ini is written.
#   portable_settings_under_wine.sh ZIP
# Needs MARVEK_WINDOWS_PREFIX as tests/windows/wine_env.sh says.
set -euo pipefail
zip=$(realpath "$1")
source "$(dirname "$0")/wine_test_setup.sh"
wine_test_start

folder=$(unzipped "$zip")
[ -f "$folder/portable.txt" ] || {
  echo "FAILED: the zip has no portable.txt beside the program"
  exit 1
}

write_session <<'SESSION'
start_program "$@"
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^MARVEK GENERAL$' | head -n 1) || true
[ -n "$window" ] || {
  echo "FAILED: no window MARVEK GENERAL; the windows shown:"
  xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null || true
  exit 1
}
sleep 2
xdotool windowfocus --sync "$window" key ctrl+h
history=$(timeout 60 xdotool search --sync --onlyvisible --name '^CAMPAIGN HISTORY$' | head -n 1) || true
[ -n "$history" ] || { echo "FAILED: Ctrl+H opened no window CAMPAIGN HISTORY"; exit 1; }
sleep 1
xdotool windowfocus --sync "$history" key Escape
sleep 1
end_on_escape
SESSION

# One start of the program from its folder, the history window opened and closed.
session() {
  local data=$1
  mkdir -p "$data"
  # The prefix's desktop process stays bound to the display of the first program that started
  # it (none for `reg`): each session starts with none.
  wine_server -k
  (cd "$data" && on_xvfb 500 env -u WINEPATH "$wine" "$folder/marvek-general.exe") || {
    echo "FAILED: the session in $data; the program said:"
    cat "$data/program.log" 2>/dev/null
    return 1
  }
  wine_server -w
}
in_registry() { "$wine" reg query 'HKCU\Software\marvek-general' >/dev/null 2>&1; }

status=0
session "$work/portable-data"
if in_registry; then
  echo "FAILED: with portable.txt the program wrote HKCU\\Software\\marvek-general"
  status=1
fi
grep -q '^\[historyWindow\]' "$folder/marvek-general.ini" 2>/dev/null || {
  echo "FAILED: with portable.txt no marvek-general.ini with the window's place beside the program"
  status=1
}

rm -f "$folder/portable.txt" "$folder/marvek-general.ini"
session "$work/installed-data"
in_registry || {
  echo "FAILED: without portable.txt the settings are not in HKCU\\Software\\marvek-general"
  status=1
}
if [ -e "$folder/marvek-general.ini" ]; then
  echo "FAILED: without portable.txt the program wrote marvek-general.ini"
  status=1
fi
[ "$status" -eq 0 ] && echo "the zip keeps its settings beside the program, the registry untouched"
exit "$status"
