# SPDX-License-Identifier: GPL-3.0-or-later
# Steps of a session on the Windows program's window under Wine on Xvfb, sourced by the
# session.

# main_window: sets `window` to the window MARVEK GENERAL once it shows (two minutes at the
# most) and, the program's start settled, gives it the keyboard focus.
main_window() {
  window=$(timeout 120 xdotool search --sync --onlyvisible --name '^MARVEK GENERAL$' | head -n 1)
  [ -n "$window" ] || { echo "FAILED: no window MARVEK GENERAL"; exit 1; }
  sleep 2
  xdotool windowfocus --sync "$window"
}

# end_on_escape: Esc in `$window` must end the program within 20 seconds; then the session
# ends with the program's status.
end_on_escape() {
  xdotool windowfocus --sync "$window" key Escape
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then echo "FAILED: the program did not end on Esc"; exit 1; fi
  wait "$pid"
}

# start_program COMMAND...: starts COMMAND in the background as `$pid`, what it says in
# program.log, and ends it with the session.
start_program() {
  "$@" >program.log 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
}
