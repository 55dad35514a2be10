# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows tests that run the program in a fresh Wine prefix of their own. Defines
# `wine_test_start TOOL...`, which makes a scratch directory `work` (removed at the end, the
# prefix in it), sets up Wine there as wine_env.sh does, fails where a TOOL is missing (a TOOL
# may name its package after the command: "script (util-linux)"), makes the prefix, and puts
# the session steps in `$work/steps.sh`; `unzipped`, `write_session` and `on_xvfb`.
windows_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

wine_test_start() {
  local tool
  work=$(mktemp -d)
  export MARVEK_WINEPREFIX=$work/wine
  source "$windows_tests/wine_env.sh"
  for tool in "$@"; do
    command -v "${tool%% *}" >/dev/null || {
      echo "FAILED: $tool is not installed"
      exit 1
    }
  done
  trap 'wine_server -k; rm -rf "$work"' EXIT
  wine_prefix_ready
  cp "$windows_tests/wine_session_steps.sh" "$work/steps.sh"
}

# unzipped ZIP: unpacks ZIP into `$work/unzipped` and prints the program's folder it holds.
unzipped() {
  mkdir "$work/unzipped"
  (cd "$work/unzipped" && cmake -E tar xf "$1") >&2
  find "$work/unzipped" -mindepth 1 -maxdepth 1 -type d
}

# on_xvfb FIRST ARGS...: runs `$work/session.sh` with ARGS on an X server of its own, at a
# display number of its own from a random start at FIRST or above: runs side by side do not
# race for :99.
on_xvfb() {
  local first=$1
  shift
  QT_QPA_PLATFORM=xcb xvfb-run -a -n $((RANDOM % 400 + first)) \
    -s "-screen 0 1024x768x24" bash "$work/session.sh" "$@"
}

# write_session: `$work/session.sh`, from standard input after the lines every session begins
# with: strict mode and the session steps.
write_session() {
  {
    printf '%s\n' 'set -euo pipefail' 'source "$(dirname "$0")/steps.sh"'
    cat
  } >"$work/session.sh"
}
