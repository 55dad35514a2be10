#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of the Windows zip as a player meets it in a console: cmd runs
# "marvek-general" in a console of its own (Wine's, on a pseudo-terminal), which finds
# marvek-general.com beside the window program. The console must wait for it, show what it
# prints with its letters as they are (é, Ж, 記), and take the Linux program's exit status;
# what goes to a file is UTF-8, the Linux program's text with CR LF lines.
#   console_under_wine.sh ZIP LINUX-PROGRAM
# Needs MARVEK_WINDOWS_PREFIX as tests/windows/wine_env.sh says; runs in a fresh Wine prefix.
set -euo pipefail
zip=$(realpath "$1")
linux_program=$(realpath "$2")
source "$(dirname "$0")/wine_test_setup.sh"
wine_test_start "script (util-linux)"

# A folder of the player's with a space and letters beyond any code page in its name.
mkdir -p "$work/Jeux é/data" "$work/Jeux é/export"
(cd "$work/Jeux é" && cmake -E tar xf "$zip")
folder=$(find "$work/Jeux é" -mindepth 1 -maxdepth 1 -type d -name 'marvek-general-*')
status=0
fail() {
  echo "FAILED: $*"
  status=1
}

# The double click opens the window alone; the console entry is a console program.
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem\s*[0-9a-f]*\s*//p'; }
[ "$(subsystem "$folder/marvek-general.exe")" = "(Windows GUI)" ] ||
  fail "marvek-general.exe is not a window program: $(subsystem "$folder/marvek-general.exe")"
[ -f "$folder/marvek-general.com" ] || {
  fail "the zip has no marvek-general.com beside marvek-general.exe"
  exit 1
}
[ "$(subsystem "$folder/marvek-general.com")" = "(Windows CUI)" ] ||
  fail "marvek-general.com is not a console program: $(subsystem "$folder/marvek-general.com")"

# What the Linux program says and how it ends, for each request.
missing="$work/Журнал é 記録"
linux() { # linux NAME ARGS...: NAME.out, NAME.err and NAME.status
  local name=$1
  shift
  (cd "$work" && LC_ALL=C.UTF-8 "$linux_program" "$@" >"$work/$name.out" 2>"$work/$name.err") &&
    echo 0 >"$work/$name.status" || echo $? >"$work/$name.status"
}
linux version --version
linux help --help
linux bogus --bogus
linux missing --export-history "$missing"

# The session, typed into cmd as a player would: each command's status echoed after it. Wine
# reads the commands in the console's code page: names beyond it come through the environment.
export MISSING MARVEK_EXPORT MARVEK_DATA MARVEK_FOLDER
MISSING=$(windows_path "$missing")
MARVEK_EXPORT=$(windows_path "$work/Jeux é/export")
MARVEK_DATA=$(windows_path "$work/Jeux é/data")
MARVEK_FOLDER=$(windows_path "$folder")
cat >"$work/session.txt" <<EOF
cd /d "%MARVEK_DATA%"
set PATH=%MARVEK_FOLDER%;%PATH%
marvek-general --version
echo status %ERRORLEVEL%
marvek-general --bogus
echo status %ERRORLEVEL%
marvek-general --export-history "%MISSING%"
echo status %ERRORLEVEL%
marvek-general --help > help.txt
echo status %ERRORLEVEL%
marvek-general --version > version.txt
marvek-general --export-history "%MISSING%" 2> missing.txt
marvek-general --export-history "%MARVEK_EXPORT%"
echo status %ERRORLEVEL%
if exist "%MARVEK_EXPORT%\\campaigns.csv" (echo exported) else (echo not exported yet)
exit
EOF
(cd "$work" && env -u WINEPATH timeout 120 script -qec \
  "stty cols 300; '$wine' cmd < session.txt" typescript >/dev/null) || true
# The console as the player reads it: no cursor moves, no CR.
sed 's/\x1b\][^\x07]*\x07//g; s/\x1b\[[0-9;?]*[a-zA-Z]//g' "$work/typescript" | tr -d '\r' \
  >"$work/console.txt"
shown() { grep -qxF -- "$1" "$work/console.txt"; }
prompt=$(windows_path "$work/Jeux é/data")">"
expect_line() { # expect_line LINE WHAT
  shown "$1" || shown "$prompt$1" || fail "the console does not show $2: '$1'"
}
expect_line "$(head -n 1 "$work/version.out")" "the version"
grep -qF "Журнал é 記録" "$work/console.txt" ||
  fail "the console does not show the folder's name 'Журнал é 記録' as itself"
expect_line "$(cat "$work/bogus.err")" "the refusal of --bogus"
statuses=$(sed -n 's/^.*>status \([0-9]*\)$/\1/p' "$work/console.txt" | tr '\n' ' ')
want="0 $(cat "$work/bogus.status") $(cat "$work/missing.status") 0 0 "
[ "$statuses" = "$want" ] ||
  fail "the exit statuses in cmd were '$statuses', the Linux program's '$want'"
expect_line "exported" "that the export was done before cmd went on"

# Redirected output: UTF-8, the Linux program's text with CR LF lines.
data=$work/Jeux\ é/data
for name in help version; do
  if [ ! -f "$data/$name.txt" ] || ! cmp -s <(tr -d '\r' <"$data/$name.txt") "$work/$name.out"; then
    fail "--$name into a file is not the Linux program's text"
    diff <(tr -d '\r' <"$data/$name.txt" 2>/dev/null) "$work/$name.out" | head -n 10
  fi
done
grep -qF "$(windows_path "$missing")" "$data/missing.txt" 2>/dev/null ||
  fail "the refusal into a file does not name 'Журнал é 記録' in UTF-8: $(od -c "$data/missing.txt" | head -n 4)"

# And into a pipe, as a script reads it.
(cd "$data" && env -u WINEPATH "$wine" "$folder/marvek-general.com" --export-history "$MISSING" 2>&1 |
  cat >"$work/piped.txt") || true
grep -qF "$MISSING" "$work/piped.txt" ||
  fail "the refusal into a pipe does not name 'Журнал é 記録' in UTF-8: $(od -c "$work/piped.txt" | head -n 4)"

if [ "$status" -ne 0 ]; then
  echo "the console showed:"
  cat "$work/console.txt"
else
  echo "the console waited for marvek-general.com, showed its letters and took its statuses"
fi
exit "$status"
