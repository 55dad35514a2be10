#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb: the title bars read exactly as the program names its window and
# its message boxes, with nothing added by the toolkit.
#   titles_under_xvfb.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb_test_setup.sh" "$1"

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
source "$(dirname "$0")/steps.sh"
program=$1
"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'MARVEK GENERAL' | head -1)
title=$(xdotool getwindowname "$window")
[ "$title" = "MARVEK GENERAL" ] || { echo "FAIL: the window is titled '$title'"; exit 1; }
# END CAMPAIGN without a campaign is refused with a warning.
xdotool mousemove --window "$window" 524 203 click 1
box=""
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name 'WARNING' 2>/dev/null | head -1) || true
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || { echo "FAIL: no warning appeared"; exit 1; }
title=$(xdotool getwindowname "$box")
[ "$title" = "WARNING" ] || { echo "FAIL: the warning is titled '$title'"; exit 1; }
press_until_closed "$box" Return
press_until_ended "$pid" "$window" Escape
wait "$pid"
SESSION

cd "$work"
run_on_xvfb "$work/session.sh" "$program"
echo "The window and the warning carry their own titles only"
