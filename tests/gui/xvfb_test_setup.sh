# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the real program under Xvfb, with the program as $1: sets
# `program`, skips (exit 77) where the X tools are missing, makes a scratch directory `work`
# that is removed at the end, with the session steps in `$work/steps.sh`, and defines
# `run_on_xvfb` and `write_session`.
program=$(realpath "$1")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "${BASH_SOURCE[0]}")/xvfb_session_steps.sh" "$work/steps.sh"

# run_on_xvfb SESSION ARGS...: runs the bash script SESSION on an X server of its own. The
# server picks a free display itself (-displayfd): tests running side by side never race for
# one, as they did through xvfb-run's search. A session that does not end within
# `session_seconds` (90 unless set) fails with the last steps it took, before the test's own
# time-out would end it without a word. The screen is `screen_size` (1024x768 unless set).
run_on_xvfb() {
  local status=0 server display="" number line
  # A file of this start's own: a session run before must not lend it its display.
  number=$(mktemp "$work/display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${screen_size:-1024x768}x24" -nolisten tcp 3>"$number" 2>"$work/xvfb.log" &
  server=$!
  for _ in $(seq 100); do
    # The server writes the number and a line end once it takes clients.
    if IFS= read -r line <"$number"; then
      display=$line
      break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$display" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    kill "$server" 2>/dev/null || true
    return 1
  fi
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb timeout -k 5 "${session_seconds:-90}" \
    bash -x "$@" 2>"$work/trace" || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  if [ "$status" != 0 ]; then
    [ "$status" = 124 ] && echo "FAIL: the session did not end within ${session_seconds:-90} s"
    echo "its last steps:"
    tail -n 30 "$work/trace"
  fi
  return "$status"
}

# write_session: `$work/session.sh`, from standard input after the lines every session begins
# with: strict mode and the session steps.
write_session() {
  {
    printf '%s\n' 'set -euo pipefail' 'source "$(dirname "$0")/steps.sh"'
    cat
  } >"$work/session.sh"
}
