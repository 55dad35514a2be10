# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the start-up benchmarks (bench/startup.sh, bench/startup-wine.sh): what both set up
# before the first start, a display of their own and the folder the program starts in.

# xvfb_display_start WORK: a display of our own, free of any other window, numbered away from
# those that tests and desktops take; Xvfb tells on descriptor 3 (into WORK/display) when it
# takes connections, and logs to WORK/xvfb.log. It must not reset when its last client leaves,
# between two starts, or the next start could not connect. Sets xvfb_pid, for the caller's
# cleanup to end, and display, exported as DISPLAY.
xvfb_display_start() {
  local work=$1 n number=
  for n in $(shuf -i 500-900 -n 40); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then number=$n; break; fi
  done
  [ -n "$number" ] || { echo "no free X display" >&2; exit 1; }
  Xvfb ":$number" -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  # shellcheck disable=SC2034 # the caller's cleanup ends it
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  display=":$number"
  export DISPLAY=$display
  unset WAYLAND_DISPLAY
}

# startup_data_folder DIR: makes DIR with a campaign in progress (sav.dat) and a full hall of
# fame (hof.dat), for the program to start in.
startup_data_folder() {
  local data=$1 k row
  mkdir "$data"
  {
    printf '%s\r\n' BENCH "MARVEK II" 50 1200 5 2 2 1 - 1 - 1 BLITZKRIEG
    for k in $(seq 14 28); do printf '\r\n'; done
    printf '%s\r\n' 5 ALTERNATE
    for k in $(seq 31 100); do if [ "$k" -le 35 ]; then printf '256\r\n'; else printf '0\r\n'; fi; done
  } >"$data/sav.dat"
  {
    for row in $(seq 10); do
      printf '%s\r\n' "GENERAL $row" HARD VICTORY 30 1 2 1 $((5000 - 300 * row))
    done
  } >"$data/hof.dat"
}
