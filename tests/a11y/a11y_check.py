#!/usr/bin/python3
"""Drives the running MARVEK GENERAL window through the accessibility bus, as a screen reader
or a switch device would: every button is found by the caption it shows, buttons are pressed
through their accessible action, and a message box is read and answered."""

import sys
import time

import pyatspi

TIMEOUT = 15.0

MAIN_BUTTONS = [
    "READ ME", "DEL CAMPAIGN", "COLAPSE POINTS", "LB", "G", "BAT", "C", "OK", "D",
    "END CAMPAIGN", "NEXT CAMPAIGN", "RESET", "ENTER HOF", "EXIT",
]
HEADINGS = ["CAMPAIGN   DATA", "WAR  PHASE", "PERSONAL RECORD", "GENERAL  HALL  OF  FAME"]


def fail(message):
    print(f"a11y: FAILED: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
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


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "marvek-general":
            return app
    return None


def main_window(app):
    for window in app:
        if window is not None and window.name == "MARVEK GENERAL":
            return window
    return None


def buttons(root):
    return [a for a in descendants(root)
            if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(a)]


def button(root, name):
    for candidate in buttons(root):
        if candidate.name == name:
            return candidate
    return None


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not names:
        fail(f"'{accessible.name}' offers no action")
    index = names.index("Press") if "Press" in names else 0
    action.doAction(index)


def message_box(app, title):
    for window in app:
        if window is None or window.name == "MARVEK GENERAL":
            continue
        if window.name == title and showing(window):
            return window
    return None


def main():
    app = wait_for("the program on the accessibility bus", application)
    window = wait_for("the window 'MARVEK GENERAL'", lambda: main_window(app))

    shown = wait_for("the window's buttons", lambda: [b.name for b in buttons(window)])
    print("buttons:", ", ".join(repr(name) for name in shown))
    missing = [name for name in MAIN_BUTTONS if name not in shown]
    if missing:
        fail(f"buttons not found by their captions: {missing}")
    labels = {a.name for a in descendants(window) if a.getRole() == pyatspi.ROLE_LABEL}
    missing = [name for name in HEADINGS if name not in labels]
    if missing:
        fail(f"headings not read as shown: {missing}")
    if button(window, "CLOSE"):
        fail("a CLOSE button shows before any panel is open")
    # Greyed buttons are told as such: before a campaign only setup and the like are usable.
    for name, usable in [("READ ME", True), ("G", True), ("EXIT", True), ("BAT", False),
                         ("OK", False), ("ENTER HOF", False)]:
        state = button(window, name).getState()
        if state.contains(pyatspi.STATE_SENSITIVE) != usable:
            fail(f"'{name}' is told as {'usable' if not usable else 'greyed'}")

    # READ ME opens the read-me panel; its CLOSE button then shows, and closes it again.
    press(button(window, "READ ME"))
    close = wait_for("the read-me panel's CLOSE button", lambda: button(window, "CLOSE"))
    print("READ ME pressed: the read-me panel shows 'CLOSE'")
    press(close)
    wait_for("the read-me panel to close", lambda: button(window, "CLOSE") is None)

    # G without a name is refused with a message box; it is read and answered.
    press(button(window, "G"))
    box = wait_for("the warning box", lambda: message_box(app, "WARNING"))
    texts = [a.name for a in descendants(box)] + [box.name, box.description]
    if not any("PUT YOUR NAME FIRST" in (text or "") for text in texts):
        fail(f"the warning box does not read its prompt: {texts}")
    print(f"message box read: role {box.getRoleName()!r}, title {box.name!r}, "
          f"prompt 'PUT YOUR NAME FIRST'")
    ok = wait_for("the box's OK button", lambda: button(box, "OK"))
    press(ok)
    wait_for("the warning box to close", lambda: message_box(app, "WARNING") is None)

    press(button(window, "EXIT"))
    print("a11y: all checks passed")


if __name__ == "__main__":
    main()
