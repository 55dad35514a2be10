#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows program under Wine on Xvfb against the minimal Qt Widgets window of
# the same layout (bench/minimal_window.cpp) built with the same toolkit: both run from one
# folder as the zip unpacks it (the same Qt DLLs, plugins and runtime beside them), in one Wine
# prefix whose wineserver is kept alive throughout, so that Wine's own start is the same for
# both. Timed from the start of wine to the window first shown, then ended with Esc; the two
# run alternately in one run, and printed are the medians of each and their ratio.
#
#   bench/startup-wine.sh [ZIP] [RUNS]
#
# ZIP (default the newest build/windows/marvek-general-*-windows-x64.zip, from
# scripts/package-windows) is the program; the minimal window is build/windows's
# marvek_minimal_window.exe (configure the windows preset with -DMARVEK_BENCHMARKS=ON).
# RUNS (default 30) is the number of measured runs of each, after three warm-up runs of each.
# MARVEK_ALSO names another build of marvek-general.exe that takes turns with both (a change
# under test, say), started from the same folder. MARVEK_STARTUP_LOG=DIR keeps each start's
# Wine log with WINEDEBUG=+timestamp,+loaddll,+debugstr there (which slows every start: read the steps
# from it, not the times).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build/windows
zip=${1:-$(ls -t "$build"/marvek-general-*-windows-x64.zip 2>/dev/null | head -n 1)}
runs=${2:-30}
also=${MARVEK_ALSO:-}
minimal=$build/marvek_minimal_window.exe
[ -f "$zip" ] || { echo "no zip ($zip): run scripts/package-windows" >&2; exit 1; }
[ -f "$minimal" ] ||
  { echo "missing $minimal: build the windows preset with -DMARVEK_BENCHMARKS=ON" >&2; exit 1; }
for tool in Xvfb xdotool unzip; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

MARVEK_WINDOWS_PREFIX=${MARVEK_WINDOWS_PREFIX:-$("$here/scripts/windows-toolchain" | tail -n 1)}
export MARVEK_WINDOWS_PREFIX
# A prefix of its own, kept between runs (making one takes a while), on the Windows platform
# of Qt rather than the tests' offscreen one.
export MARVEK_WINEPREFIX=${MARVEK_BENCH_WINEPREFIX:-$build/wine-bench}
source "$here/tests/windows/wine_env.sh"
# The programs take their DLLs from beside them, as in the zip, and from nowhere else.
unset WINEPATH

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  wine_server -k
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, as bench/startup.sh takes one (bench/startup-setup.sh).
source "$here/bench/startup-setup.sh"
xvfb_display_start "$work"

wine_prefix_ready
# One wineserver for the whole run, and Wine's own processes (services, explorer) started once.
wine_server -k
wine_server -w
"$wineserver" -p
"$wine" cmd /c exit >/dev/null 2>&1 || true

# The zip's folder, with the minimal window and MARVEK_ALSO beside the program.
(cd "$work" && unzip -q "$zip")
folder=$(find "$work" -mindepth 2 -maxdepth 2 -name marvek-general.exe -printf '%h\n')
cp "$minimal" "$folder/marvek-minimal-window.exe"
[ -n "$also" ] && cp "$also" "$folder/marvek-general-also.exe"

# The program starts in a folder with a campaign in progress and a full hall of fame, as in
# bench/startup.sh.
data="$work/data"
startup_data_folder "$data"

logs=${MARVEK_STARTUP_LOG:-}
[ -n "$logs" ] && mkdir -p "$logs"
# One start (the run's number is the third argument): prints the milliseconds from wine's
# start to the first shown window.
start_once() {
  local exe=$1 title=$2 begin shown pid waited=0 log=/dev/null
  [ -n "$logs" ] && log="$logs/${exe%.exe}-$3.log"
  begin=$(date +%s%N)
  if [ -n "$logs" ]; then
    (cd "$data" && WINEDEBUG=+timestamp,+loaddll,+debugstr exec "$wine" "$folder/$exe" >"$log" 2>&1) &
  else
    (cd "$data" && exec "$wine" "$folder/$exe" >"$work/output" 2>&1) &
  fi
  pid=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$exe ended before its window showed:" >&2
      head -n 5 "$work/output" >&2
      exit 1
    fi
  done
  shown=$(date +%s%N)
  # Esc reaches the window that has the keyboard: it is given it first.
  xdotool search --onlyvisible --name "^$title\$" windowfocus --sync key Escape >/dev/null 2>&1 ||
    true
  while kill -0 "$pid" 2>/dev/null; do
    waited=$((waited + 1))
    if [ "$waited" -gt 300 ]; then
      echo "$exe did not end on Esc" >&2
      kill "$pid"
      exit 1
    fi
    sleep 0.01
  done
  wait "$pid" || { echo "$exe ended with a failure" >&2; exit 1; }
  echo "$(((shown - begin) / 1000))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for which in program minimal also; do : >"$work/$which"; done
starts=(program minimal)
[ -n "$also" ] && starts+=(also)
for i in $(seq -2 "$runs"); do
  # Each run begins with another one, so that none always starts on the others' warm caches.
  for k in $(seq 0 $((${#starts[@]} - 1))); do
    which=${starts[$(((i + 3 + k) % ${#starts[@]}))]}
    case $which in
      program) result=$(start_once marvek-general.exe "MARVEK GENERAL" "$i") ;;
      minimal) result=$(start_once marvek-minimal-window.exe "MINIMAL WINDOW" "$i") ;;
      also) result=$(start_once marvek-general-also.exe "MARVEK GENERAL" "$i") ;;
    esac
    [ "$i" -ge 1 ] && echo "$result" >>"$work/$which"
  done
done

echo "under $("$wine" --version), runs: $runs of each, taking turns, after 3 warm-up runs of each"
row() { # name, file: the median, its 10th and 90th percentiles, and the ratio to the minimal's
  awk -v name="$1" -v pt="$(median <"$2")" -v mt="$(median <"$work/minimal")" \
    -v lo="$(sort -n "$2" | awk '{ v[NR] = $1 } END { print v[int(NR * 0.1) + 1] }')" \
    -v hi="$(sort -n "$2" | awk '{ v[NR] = $1 } END { print v[int(NR * 0.9)] }')" \
    'BEGIN { printf "%-16s %10.1f %10.1f %10.1f %10.3f\n", name, pt / 1000, lo / 1000, hi / 1000, pt / mt }'
}
printf "%-16s %10s %10s %10s %10s\n" "" "shown (ms)" "p10" "p90" "ratio"
row "MARVEK GENERAL" "$work/program"
row "minimal window" "$work/minimal"
[ -n "$also" ] && row "MARVEK_ALSO" "$work/also"
exit 0
