#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows zip as a player has it: unpacked into a fresh folder, the program started there
# under Wine on Xvfb with nothing else on its paths, a campaign played by keys from the name
# to "ENTER HOF", and the history exported. The Linux program plays the same keys in a folder
# of its own; sav.dat, hof.dat and the exported CSV files (date and time cells aside) must be
# the same bytes.
#   campaign_under_wine.sh ZIP LINUX-PROGRAM
# Needs MARVEK_WINDOWS_PREFIX as tests/windows/wine_env.sh says; the program runs in a fresh
# Wine prefix of its own, where nothing is installed.
set -euo pipefail
zip=$(realpath "$1")
linux_program=$(realpath "$2")
source "$(dirname "$0")/wine_test_setup.sh"
wine_test_start xvfb-run xdotool

mkdir "$work/linux"
windows_folder=$(unzipped "$zip")
[ -f "$windows_folder/marvek-general.exe" ] || {
  echo "FAILED: the zip has no marvek-general.exe in its folder"
  exit 1
}

# One campaign on the program started in the current folder by the given command, on its own
# X server. The keys are those of a player who tabs from control to control: the second game,
# the standard campaign, prestige 100, two battles won at MADRID and CIECHANOW, END CAMPAIGN
# answered Yes, ENTER HOF, then Esc to end the program.
write_session <<'SESSION'
start_program "$@"
main_window
press() { # press KEY [TIMES]: a key, as often as asked, each answered before the next
  for _ in $(seq "${2:-1}"); do
    xdotool key "$1"
    sleep 0.15
  done
}
tabs() { press Tab "$1"; }
xdotool type --delay 60 KESSELRING
tabs 5; press space 2      # G: MARVEK II
tabs 1; press Return       # C: STANDARD
tabs 1; press space 4      # D: 100
tabs 1                     # LB, from D
for battle in 1 2; do
  press Return             # LB: MADRID, then CIECHANOW
  tabs 1; press space      # BAT: BRIL.VICTORY
  tabs 1; press Return     # OK
  [ "$battle" = 2 ] || tabs 11  # back to LB
done
tabs 1; press Return       # END CAMPAIGN, then its question
box=""
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name '^WARNING$' 2>/dev/null | head -n 1) || true
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || { echo "FAILED: END CAMPAIGN asked nothing"; exit 1; }
xdotool windowfocus --sync "$box" key y
sleep 1
xdotool windowfocus --sync "$window"
press space                # ENTER HOF, which has the focus once the campaign has ended
sleep 1
end_on_escape
SESSION

play() { # play FOLDER COMMAND...
  local folder=$1
  shift
  (cd "$folder" && on_xvfb 100 "$@") || {
    echo "FAILED: the campaign in $folder; the program said:"
    cat "$folder/program.log"
    return 1
  }
}

# Nothing of the toolkit on the Windows program's paths: it runs from its folder alone.
printf '#!/bin/sh\nexec env -u WINEPATH "%s" "%s" "$@"\n' "$wine" "$windows_folder/marvek-general.exe" \
  >"$work/windows-program"
chmod +x "$work/windows-program"
play "$work/linux" "$linux_program"
play "$windows_folder" "$work/windows-program"
mkdir "$work/linux/export" "$windows_folder/export"
(cd "$work/linux" && "$linux_program" --export-history "$work/linux/export")
(cd "$windows_folder" && "$work/windows-program" --export-history export)

status=0
grep -q KESSELRING "$work/linux/hof.dat" || {
  echo "FAILED: the campaign did not reach the hall of fame"
  status=1
}
for file in sav.dat hof.dat; do
  cmp "$work/linux/$file" "$windows_folder/$file" || {
    echo "FAILED: $file differs between the Linux and the Windows program"
    status=1
  }
done
# Dates and times are those of each run: cells like 2026-12-20 or 17:05:59 are blanked.
blank_times() { sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}([T ][0-9]{2}:[0-9]{2}(:[0-9]{2})?)?/DATE/g' "$1"; }
for csv in campaigns.csv battles.csv; do
  if ! cmp <(blank_times "$work/linux/export/$csv") <(blank_times "$windows_folder/export/$csv"); then
    echo "FAILED: the exported $csv differs between the Linux and the Windows program"
    diff <(blank_times "$work/linux/export/$csv") <(blank_times "$windows_folder/export/$csv") | head -n 20
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "the Windows program under Wine wrote the Linux program's files"
exit "$status"
