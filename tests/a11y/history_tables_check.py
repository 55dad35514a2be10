#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the history window's tables through the accessibility bus as a screen reader does
while they change: it keeps the count of each table's cells as it read it, reads it again
only when told that the table's children changed, and reads every cell it counted after each
change (another campaign chosen, the filter changed). The program's standard error, which Qt
fills with "QAccessibleTable::child: Invalid index" for every cell asked for that is gone, is
checked by run-history-tables-check."""

import subprocess
import sys
import time

import pyatspi

# The helpers beside this file, read without leaving compiled copies in the source tree.
sys.dont_write_bytecode = True
import atspi_steps  # noqa: E402
from atspi_steps import application, descendants, fail, pump_events, wait_for  # noqa: E402

atspi_steps.check_name = "a11y history"


def window_named(app, name):
    for window in app:
        if window is not None and window.name == name:
            return window
    return None


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True, timeout=30)
    time.sleep(0.5)
    pump_events()


def main():
    app = wait_for("the program on the accessibility bus", application)
    wait_for("the window 'MARVEK GENERAL'", lambda: window_named(app, "MARVEK GENERAL"))
    subprocess.run(["xdotool", "search", "--name", "^MARVEK GENERAL$", "windowfocus", "--sync"],
                   check=True, timeout=30)
    key("ctrl+h")
    history = wait_for("the window 'CAMPAIGN HISTORY'",
                       lambda: window_named(app, "CAMPAIGN HISTORY"))

    tables = {}
    for name in ("Campaigns", "Battles"):
        tables[name] = wait_for(f"the table '{name}'", lambda name=name: next(
            (each for each in descendants(history)
             if each.getRole() == pyatspi.ROLE_TABLE and each.name == name), None))
    counted = {name: table.childCount for name, table in tables.items()}
    seen = {name: {count} for name, count in counted.items()}

    def on_children_changed(event):
        for name, table in tables.items():
            if table in (event.source, event.any_data) or event.source == table.parent:
                counted[name] = table.childCount
                seen[name].add(counted[name])

    pyatspi.Registry.registerEventListener(on_children_changed, "object:children-changed")

    def read_every_cell():
        for name, table in tables.items():
            for index in range(counted[name]):
                table.getChildAtIndex(index)

    read_every_cell()
    # The campaign table has the focus: campaigns of other lengths, then the filter's games.
    for keys in (["ctrl+Home"], ["Down"], ["ctrl+End"], ["Up"], ["Up"], ["alt+g", "Down"],
                 ["alt+g", "Down"], ["alt+g", "Up", "Up"]):
        key(*keys)
        read_every_cell()
    if len(seen["Battles"]) < 2 or len(seen["Campaigns"]) < 2:
        fail(f"the tables were never told that their cells changed: counted {seen}")

    key("Escape")
    wait_for("the history window to close", lambda: window_named(app, "CAMPAIGN HISTORY") is None
             or not window_named(app, "CAMPAIGN HISTORY").getState().contains(
                 pyatspi.STATE_SHOWING))
    subprocess.run(["xdotool", "search", "--name", "^MARVEK GENERAL$", "windowfocus", "--sync"],
                   check=True, timeout=30)
    key("Escape")
    print("a11y history: the tables were read as they changed")


if __name__ == "__main__":
    main()
