#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of MARVEK GENERAL against a minimal Qt Widgets window with the same labels,
# buttons, text box and panels (bench/minimal_window.cpp), under Xvfb: from the start of the
# process to its window mapped on the display (bench/window_mapped.cpp watches for it), then
# ended with Esc. The two run alternately in one run; printed are the medians of each, their
# ratios to the minimal window's, and the median of each start's peak resident memory with
# its ratio.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default build-bench) is a tree configured with -DMARVEK_BENCHMARKS=ON and built;
# RUNS (default 60) is the number of measured runs of each, after two warm-up runs each.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build-bench}" && pwd)
runs=${2:-60}
# MARVEK_PROGRAM measures another build of the program against the same minimal window;
# MARVEK_ALSO adds one more that takes turns with both (a change under test, say);
# MARVEK_HISTORY_DB names a history.db put beside the data files, to measure a start that
# opens a campaign history.
program=${MARVEK_PROGRAM:-$build/src/app/marvek-general}
also=${MARVEK_ALSO:-}
minimal="$build/bench/marvek_minimal_window"
watcher="$build/bench/marvek_window_mapped"
for binary in "$program" "$minimal" "$watcher" ${also:+"$also"}; do
  [ -x "$binary" ] || { echo "missing $binary: build with -DMARVEK_BENCHMARKS=ON" >&2; exit 1; }
done
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own (bench/startup-setup.sh).
source "$here/bench/startup-setup.sh"
xvfb_display_start "$work"
export QT_QPA_PLATFORM=xcb LC_ALL=C
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The program starts in a directory with a campaign in progress and a full hall of fame.
data="$work/data"
startup_data_folder "$data"
if [ -n "${MARVEK_HISTORY_DB:-}" ]; then
  cp "$MARVEK_HISTORY_DB" "$data/history.db"
fi

# One start: prints the microseconds to its window mapped and the peak resident KiB.
start_once() {
  local binary=$1 title=$2 memory="$work/memory" mapped="$work/mapped" shown pid waited=0
  rm -f "$mapped" && mkfifo "$mapped"
  (cd "$data" && exec "$watcher" "$title" /usr/bin/time -v -o "$memory" "$binary" \
    >"$mapped" 2>"$work/output") &
  pid=$!
  shown=
  read -r shown <"$mapped" || true
  if [ -z "$shown" ]; then
    wait "$pid" || true
    echo "$binary ended before its window was mapped:" >&2
    kill -0 "$xvfb_pid" 2>/dev/null || echo "(Xvfb $display has ended)" >&2
    head -n 5 "$work/output" >&2
    exit 1
  fi
  xdotool key Escape
  while kill -0 "$pid" 2>/dev/null; do
    waited=$((waited + 1))
    [ "$waited" -gt 200 ] && { echo "$binary did not end on Esc" >&2; kill "$pid"; exit 1; }
    sleep 0.01
  done
  wait "$pid" || { echo "$binary ended with a failure" >&2; head -n 5 "$work/output" >&2; exit 1; }
  echo "$shown $(awk -F': ' '/Maximum resident set size/ {print $2}' "$memory")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/program" >"$work/minimal" >"$work/also"
starts=(program minimal)
[ -n "$also" ] && starts+=(also)
for i in $(seq -1 "$runs"); do
  # Each run begins with another one, so that none always starts on the others' warm caches.
  for k in $(seq 0 $((${#starts[@]} - 1))); do
    which=${starts[$(((i + 2 + k) % ${#starts[@]}))]}
    case $which in
      program) result=$(start_once "$program" "MARVEK GENERAL") ;;
      minimal) result=$(start_once "$minimal" "MINIMAL WINDOW") ;;
      also) result=$(start_once "$also" "MARVEK GENERAL") ;;
    esac
    [ "$i" -ge 1 ] && echo "$result" >>"$work/$which"
  done
done

echo "controls: $("$minimal" --count)"
echo "runs: $runs of each, taking turns, after 2 warm-up runs of each"
row() {  # name, file: the medians and their ratios to the minimal window's
  awk -v name="$1" -v pt="$(cut -d' ' -f1 "$2" | median)" -v pr="$(cut -d' ' -f2 "$2" | median)" \
    -v mt="$(cut -d' ' -f1 "$work/minimal" | median)" -v mr="$(cut -d' ' -f2 "$work/minimal" | median)" \
    'BEGIN { printf "%-16s %11.2f %10.3f %12d %10.3f\n", name, pt / 1000, pt / mt, pr, pr / mr }'
}
printf "%-16s %11s %10s %12s %10s\n" "" "mapped (ms)" "ratio" "peak (KiB)" "ratio"
row "MARVEK GENERAL" "$work/program"
row "minimal window" "$work/minimal"
[ -n "$also" ] && row "MARVEK_ALSO" "$work/also"
exit 0
