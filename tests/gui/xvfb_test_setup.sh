# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the real program under Xvfb, with the program as $1: sets
# `program`, skips (exit 77) where the X tools are missing, makes a scratch directory `work`
# that is removed at the end, with the session steps in `$work/steps.sh`, and defines
# `run_on_xvfb`.
program=$(realpath "$1")
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "${BASH_SOURCE[0]}")/xvfb_session_steps.sh" "$work/steps.sh"

# run_on_xvfb SESSION ARGS...: runs the bash script SESSION on an X server of its own. The
# search for a free display starts at a random number: tests running side by side would
# otherwise all try the same one first. A session that does not end within `session_seconds`
# (90 unless set) fails with the last steps it took, before the test's own time-out would end
# it without a word.
run_on_xvfb() {
  local status=0
  QT_QPA_PLATFORM=xcb timeout -k 5 "${session_seconds:-90}" xvfb-run -a -n $((RANDOM % 400 + 100)) \
    -s "-screen 0 1024x768x24" bash -x "$@" 2>"$work/trace" || status=$?
  if [ "$status" != 0 ]; then
    [ "$status" = 124 ] && echo "FAIL: the session did not end within ${session_seconds:-90} s"
    echo "its last steps:"
    tail -n 30 "$work/trace"
  fi
  return "$status"
}
