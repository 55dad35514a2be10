# SPDX-License-Identifier: GPL-3.0-or-later
# Steps of a session on the real window under Xvfb, sourced by the session. There is no window
# manager: a window takes the keyboard focus only when asked, and on a loaded machine a key sent
# just after can still reach the window that had it. So each step checks its effect and asks
# again, and none waits without bound.

# shown WINDOW: whether WINDOW is on the screen.
shown() {
  xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"
}

# focus WINDOW: gives WINDOW the keyboard focus.
focus() {
  local try
  for try in $(seq 20); do
    timeout 2 xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "FAIL: window $1 did not take the keyboard focus"
  return 1
}

# press_until_closed WINDOW KEY: presses KEY in WINDOW until WINDOW is no longer on the screen.
press_until_closed() {
  local try step
  for try in $(seq 5); do
    focus "$1" || return 1
    xdotool key "$2"
    for step in $(seq 30); do
      shown "$1" || return 0
      sleep 0.1
    done
  done
  echo "FAIL: $2 did not close window $1"
  return 1
}

# press_until_ended PID WINDOW KEY: presses KEY in WINDOW until the program PID has ended.
press_until_ended() {
  local try step
  for try in $(seq 5); do
    if shown "$2"; then
      focus "$2" || return 1
      xdotool key "$3"
    fi
    for step in $(seq 30); do
      kill -0 "$1" 2>/dev/null || return 0
      sleep 0.1
    done
  done
  echo "FAIL: $3 did not end the program"
  return 1
}
