# SPDX-License-Identifier: GPL-3.0-or-later
"""The steps both accessibility checks take on the bus: waiting for what the program shows,
with the bus's events handled meanwhile, walking an accessible's tree, finding the program,
and failing with the check's own name."""

import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 15.0
# The check's name, at the head of each of its failures.
check_name = "a11y"


def fail(message):
    print(f"{check_name}: FAILED: {message}", file=sys.stderr)
    sys.exit(1)


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        pump_events()
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "marvek-general":
            return app
    return None
