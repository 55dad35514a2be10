# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the real program under Xvfb, with the program as $1: sets
# `program`, skips (exit 77) where the X tools are missing, and makes a scratch directory
# `work` that is removed at the end.
program=$(realpath "$1")
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
