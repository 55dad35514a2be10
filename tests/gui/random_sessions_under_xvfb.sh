#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Random sessions of clicks on the real program under Xvfb (random_sessions.py): the campaign
# history stays in use on every path the window allows and its export agrees with sav.dat.
#   random_sessions_under_xvfb.sh PROGRAM [SEED SESSIONS ACTIONS]
set -euo pipefail
source "$(dirname "$0")/xvfb_test_setup.sh" "$1"
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 77; }
seed=${2:-1} sessions=${3:-3} actions=${4:-60}

cp "$(dirname "$0")/random_sessions.py" "$work/"
cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
LC_ALL=C.UTF-8 python3 "$(dirname "$0")/random_sessions.py" "$@"
SESSION

session_seconds=400 run_on_xvfb "$work/session.sh" "$program" "$work" "$seed" "$sessions" "$actions"
