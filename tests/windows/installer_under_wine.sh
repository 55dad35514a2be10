#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer as a player uses it, under Wine on Xvfb: installed silently for the
# user alone, the installed program started from its Start-menu entry and from a console in
# another folder, one battle played, then uninstalled. The program must be in the user's
# programs folder with its entry and its uninstall entry, keep the player's files in
# %APPDATA%\marvek-general however it is started, and uninstalling must remove the program and
# leave those files.
#   installer_under_wine.sh INSTALLER
# Needs MARVEK_WINDOWS_PREFIX as tests/windows/wine_env.sh says; runs in a fresh Wine prefix.
set -euo pipefail
installer=$(realpath "$1")
source "$(dirname "$0")/wine_test_setup.sh"
wine_test_start xvfb-run xdotool
# Nothing of the toolkit on the paths: the installed program runs from its folder alone.
unset WINEPATH
status=0
fail() {
  echo "FAILED: $*"
  status=1
}
# The Linux name of a folder Windows names by a variable of its environment.
folder_of() { "$wine" winepath -u "$("$wine" cmd /c echo "%$1%" | tr -d '\r')" | tr -d '\r'; }
app_data=$(folder_of APPDATA)
local_app_data=$(folder_of LOCALAPPDATA)
program_folder="$local_app_data/Programs/MARVEK GENERAL"
start_menu_entry="$app_data/Microsoft/Windows/Start Menu/Programs/MARVEK GENERAL.lnk"
data="$app_data/marvek-general"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\marvek-general'

"$wine" "$installer" /S >"$work/install.log" 2>&1 || fail "the installer ended with $?"
wine_server -w
[ -f "$program_folder/marvek-general.exe" ] ||
  fail "no marvek-general.exe in the user's programs folder $program_folder"
[ -f "$program_folder/marvek-general.com" ] || fail "no marvek-general.com beside it"
[ -f "$start_menu_entry" ] || fail "no Start-menu entry $start_menu_entry"
# The entry starts the program and shows its icon, both the installed program's.
strings -el "$start_menu_entry" 2>/dev/null | grep -q 'MARVEK GENERAL\\marvek-general.exe' ||
  fail "the Start-menu entry does not point at the installed program"
"$wine" reg query "$uninstall_key" >"$work/uninstall-entry.txt" 2>&1 ||
  fail "no uninstall entry $uninstall_key"
for value in DisplayName DisplayIcon UninstallString; do
  grep -q "$value" "$work/uninstall-entry.txt" || fail "the uninstall entry has no $value"
done
[ "$status" -eq 0 ] || exit 1
# The program starts with a server of its own, on the X server of its session.
wine_server -w

# One battle by keys, as campaign_under_wine.sh plays them: the name, the second game, the
# standard campaign, prestige 100, MADRID won, then Esc. Wine's start waits for the program.
write_session <<'SESSION'
"$@" >program.log 2>&1 &
pid=$!
main_window
press() { for _ in $(seq "${2:-1}"); do xdotool key "$1"; sleep 0.15; done; }
xdotool type --delay 60 KESSELRING
press Tab 5; press space 2   # G: MARVEK II
press Tab; press Return      # C: STANDARD
press Tab; press space 4     # D: 100
press Tab; press Return      # LB: MADRID
press Tab; press space       # BAT: BRIL.VICTORY
press Tab; press Return      # OK
sleep 1
end_on_escape
SESSION
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && on_xvfb 500 "$wine" start /wait /unix "$start_menu_entry") ||
  fail "the battle in the program started from its Start-menu entry; it said: $(cat "$work/elsewhere/program.log")"
for file in sav.dat history.db; do
  [ -f "$data/$file" ] || fail "no $file in %APPDATA%\\marvek-general after a battle"
done
grep -q KESSELRING "$data/sav.dat" 2>/dev/null || fail "the battle's campaign is not in sav.dat"
leftover=$(find "$program_folder" "$work/elsewhere" -name '*.dat' -o -name 'history.db*' | head -n 1)
[ -z "$leftover" ] || fail "the installed program wrote $leftover outside %APPDATA%\\marvek-general"

# From a console in another folder, the same files: the history exported holds the battle.
mkdir "$work/elsewhere/export"
(cd "$work/elsewhere" && "$wine" "$program_folder/marvek-general.com" --export-history export \
  >"$work/export.log" 2>&1) || fail "--export-history from another folder: $(cat "$work/export.log")"
grep -q MADRID "$work/elsewhere/export/battles.csv" 2>/dev/null ||
  fail "the installed program, started in another folder, did not read %APPDATA%\\marvek-general"

# Its help says where its files are, not only "the current folder".
(cd "$work/elsewhere" && "$wine" "$program_folder/marvek-general.com" --help >"$work/help.txt" 2>&1) ||
  fail "--help of the installed program: $(cat "$work/help.txt")"
grep -qxF "  $("$wine" cmd /c echo %APPDATA% | tr -d '\r')\\marvek-general" <(tr -d '\r' <"$work/help.txt") ||
  fail "--help of the installed program does not name %APPDATA%\\marvek-general: $(tail -n 4 "$work/help.txt")"

"$wine" "$program_folder/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller ended with $?"
# The uninstaller goes on from a copy of itself, which Wine's server waits for.
wine_server -w
[ ! -e "$program_folder" ] || fail "uninstalling left $(find "$program_folder" | head -n 5)"
[ ! -e "$start_menu_entry" ] || fail "uninstalling left the Start-menu entry"
! "$wine" reg query "$uninstall_key" >/dev/null 2>&1 || fail "uninstalling left $uninstall_key"
for file in sav.dat history.db; do
  [ -f "$data/$file" ] || fail "uninstalling removed the player's $file from %APPDATA%\\marvek-general"
done
[ "$status" -eq 0 ] && echo "installed for the user, one battle kept in %APPDATA%\\marvek-general, uninstalled leaving it"
exit "$status"
