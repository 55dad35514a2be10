#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CAMPAIGN HISTORY window's keyboard order, by real key presses of the X server: Tab goes
# through every control of the window in the order the guide gives and back to the first,
# Shift+Tab the same way back, on a 1280x1024 screen at the normal and at twice the scale.
#   history_keys_under_xvfb.sh PROBE      (PROBE: history_keys_probe)
set -euo pipefail
source "$(dirname "$0")/xvfb_test_setup.sh" "$1"
screen_size=1280x1024

write_session <<'SESSION'
probe=$1 log=$2
: >"$log"
"$probe" >>"$log" 2>"$log.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 300); do grep -qx ready "$log" && break; sleep 0.1; done
grep -qx ready "$log" || { echo "FAIL: the probe did not open the window"; cat "$log.err"; exit 1; }
history=$(timeout 30 xdotool search --sync --onlyvisible --name '^CAMPAIGN HISTORY$' | head -1)
focus "$history"

focused() { grep '^focus ' "$log" | tail -1 | cut -d' ' -f2; }
moves() { grep -c '^focus ' "$log" || true; }
# expect NAME: the focus is on NAME, now or within a few seconds.
expect() {
  for _ in $(seq 50); do [ "$(focused)" = "$1" ] && return 0; sleep 0.1; done
  echo "FAIL: the focus is on '$(focused)', not on '$1'"
  exit 1
}
# press KEY NAME: KEY moves the focus, to NAME.
press() {
  local before
  before=$(moves)
  xdotool key "$1"
  for _ in $(seq 50); do [ "$(moves)" != "$before" ] && break; sleep 0.1; done
  [ "$(moves)" != "$before" ] || { echo "FAIL: $1 on '$(focused)' moved the focus nowhere"; exit 1; }
  expect "$2"
}

# The order of the guide: the campaign table, Sort by, the filter, the record book's buttons,
# the tabs, the chart, its battles and the buttons at the bottom.
order=(campaignTable sortChoice gameFilter playerFilter stateFilter showSetAside searchFilter
  fromFilter toFilter
  editCampaignNote editBattleNote hideCampaign importHallOfFame qt_tabwidget_tabbar scoreChart
  battleTable automaticBackups backUpHistory restoreHistory exportCsv saveChartPng closeHistory)
expect campaignTable
for stop in "${order[@]:1}" campaignTable; do
  press Tab "$stop"
done
for ((i = ${#order[@]} - 1; i >= 0; --i)); do
  press shift+Tab "${order[$i]}"
done
# With the statistics shown (Alt+I), their table follows the tabs, the campaigns' controls
# being out of sight.
press alt+i scenarioStatistics
for stop in qt_tabwidget_tabbar toFilter; do press shift+Tab "$stop"; done
for stop in qt_tabwidget_tabbar scenarioStatistics scoreChart; do press Tab "$stop"; done
# So does the career view, with Alt+V.
press alt+v careerChart
press shift+Tab qt_tabwidget_tabbar
for stop in careerChart scoreChart; do press Tab "$stop"; done
# Alt+C goes back to the campaigns' tab and on to their table.
press alt+c campaignTable

xdotool key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { echo "FAIL: Esc did not close the window"; exit 1; }
wait "$pid" || { echo "FAIL: the probe ended with status $?"; cat "$log.err"; exit 1; }
SESSION

for scale in 1 2; do
  QT_SCALE_FACTOR=$scale run_on_xvfb "$work/session.sh" "$program" "$work/focus-$scale.log" ||
    { echo "at scale $scale"; exit 1; }
done
echo "Tab and Shift+Tab reach every control of the history window in order, at both scales"
