#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the running MARVEK GENERAL window through the accessibility bus, as a screen reader
or a switch device would: every button is found by the caption it shows, buttons are pressed
through their accessible action, and a message box is read and answered. With the keyboard
(real key presses on the display): the tab order's first controls, Enter on a button, the
controls an open panel covers left out, a campaign set up, the war-phase heading and the
retreat counter focused and pressed; the value fields are read with their headings and the
fields a recorded battle changes are announced."""

import subprocess
import sys
import time

import pyatspi

# The helpers beside this file, read without leaving compiled copies in the source tree.
sys.dont_write_bytecode = True
from atspi_steps import application, descendants, fail, wait_for  # noqa: E402

MAIN_BUTTONS = [
    "READ ME", "DEL CAMPAIGN", "COLAPSE POINTS", "LB", "G", "BAT", "C", "OK", "D",
    "END CAMPAIGN", "NEXT CAMPAIGN", "RESET", "ENTER HOF", "EXIT",
]
HEADINGS = ["CAMPAIGN   DATA", "WAR  PHASE", "PERSONAL RECORD", "GENERAL  HALL  OF  FAME"]


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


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


def labels(root):
    return [a for a in descendants(root) if a.getRole() == pyatspi.ROLE_LABEL]


def described(root, description):
    """The one label described so."""
    found = [a for a in labels(root) if a.description == description]
    if len(found) != 1:
        fail(f"{len(found)} labels described as {description!r}, not one")
    return found[0]


def focused(root):
    for candidate in descendants(root):
        if candidate.getState().contains(pyatspi.STATE_FOCUSED):
            return candidate
    return None


def focused_name(root):
    found = focused(root)
    return (found.name, found.getRoleName()) if found else None


def key(*names):
    """Real key presses on the display, to the window that has the keyboard."""
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)
    time.sleep(0.15)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
    time.sleep(0.15)


def tab_to(root, name, role=None):
    for _ in range(30):
        now = focused(root)
        if now is not None and now.name == name and (role is None or now.getRole() == role):
            return now
        key("Tab")
    fail(f"Tab never reached {name!r}")


def expect_focus(root, name, role):
    now = wait_for(f"the focus on {name!r}",
                   lambda: (lambda f: f if f is not None and f.name == name
                            and f.getRole() == role else None)(focused(root)))
    return now


def action_names(accessible):
    action = accessible.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


# Value fields and what they are described as, before any campaign.
DESCRIPTIONS = [
    "BATTLES", "B.VIC", "VIC", "T.VIC", "LOSS", "RETREATS", "MEDALS", "SECOND MEDALS",
    "CAMPAIGN SCORE", "FINAL SCORE", "LAST BATTLE", "BATTLE OUTCOME", "WAR PHASE", "GAME",
    "CAMPAIGN", "DIF.(ENEMY PREST.)", "ENG COLAPSE POINTS", "DUNKIRK", "OAK RIDGE",
    "BERLIN BATTLE OUTCOME", "ROW 1, NAME", "ROW 2, SCORE", "ROW 5, OUTCOME",
]
# A value field, the heading that labels it, and the caption it reads in the campaign set up.
LABELLED = [("GAME", "GAME", "MARVEK II"), ("CAMPAIGN", "CAMPAIGN", "ALTERNATE"),
            ("WAR PHASE", "WAR  PHASE", "BLITZKRIEG"), ("BATTLES", "BATTLES", "")]
BUTTON_PURPOSES = {
    "G": "choose the game", "LB": "choose the scenario", "BAT": "choose the battle outcome",
    "C": "choose the campaign type", "D": "choose the difficulty",
}
PANELS = ["READ ME", "COLAPSE POINTS", "BERLIN BATTLE OUTCOME", "GENERAL HALL OF FAME"]


def check_descriptions(window):
    for description in DESCRIPTIONS:
        described(window, description)
    every = [a for a in descendants(window) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    for caption, purpose in BUTTON_PURPOSES.items():
        found = [b.description for b in every if b.name == caption]
        if found != [purpose]:
            fail(f"'{caption}' is described as {found}, not {purpose!r}")
    for twins in ("OK", "CLOSE"):
        told = {b.description for b in every if b.name == twins}
        if len(told) != 2 or "" in told:
            fail(f"the two '{twins}' buttons are not told apart: {told}")
    panels = {a.name for a in descendants(window)
              if a.getRole() not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON)}
    missing = [name for name in PANELS if name not in panels]
    if missing:
        roles = sorted({a.getRoleName() for a in descendants(window)})
        fail(f"panels not named: {missing} (named: {sorted(n for n in panels if n)}, {roles})")
    print("value fields, buttons and panels are described")


def check_keyboard(window, changed_names):
    # The name box is named after its heading and comes first; EXIT second.
    box = None
    for _ in range(30):
        now = focused(window)
        if now is not None and now.getRole() == pyatspi.ROLE_TEXT:
            box = now
            break
        key("shift+Tab")
    if box is None or box.name != "NAME":
        fail(f"no name box named NAME in the tab order: {box and box.name!r}")
    relations = [r for r in box.getRelationSet()
                 if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    if not relations or relations[0].getTarget(0).name != "NAME":
        fail("the name box is not labelled by its heading")
    key("Tab")
    expect_focus(window, "EXIT", pyatspi.ROLE_PUSH_BUTTON)
    key("Tab")
    expect_focus(window, "DEL CAMPAIGN", pyatspi.ROLE_PUSH_BUTTON)
    print("tab order begins: NAME, EXIT, DEL CAMPAIGN")

    # Enter presses the focused button: READ ME opens its panel, the focus goes in, and
    # Enter on CLOSE gives it back.
    tab_to(window, "READ ME", pyatspi.ROLE_PUSH_BUTTON)
    key("Return")
    wait_for("the read-me panel", lambda: button(window, "CLOSE"))
    document = expect_focus(window, "Double click to open", pyatspi.ROLE_LINK)
    if "Press" not in action_names(document):
        fail(f"the read-me document offers no press action: {action_names(document)}")
    key("Tab")
    expect_focus(window, "CLOSE", pyatspi.ROLE_PUSH_BUTTON)
    key("Return")
    wait_for("the read-me panel to close", lambda: button(window, "CLOSE") is None)
    expect_focus(window, "READ ME", pyatspi.ROLE_PUSH_BUTTON)
    print("Enter pressed READ ME and CLOSE")

    # With the collapse panel open, Tab leaves out what it lies over.
    tab_to(window, "COLAPSE POINTS", pyatspi.ROLE_PUSH_BUTTON)
    key("Return")
    close = expect_focus(window, "CLOSE", pyatspi.ROLE_PUSH_BUTTON)
    visited = []
    for _ in range(20):
        key("Tab")
        now = focused_name(window)
        if now == ("CLOSE", close.getRoleName()):
            break
        visited.append(now)
    covered = [seen for seen in visited if seen and seen[0] in
               ("NAME", "DEL CAMPAIGN", "NEXT CAMPAIGN")]
    if covered or ("EXIT", "push button") not in visited:
        fail(f"Tab under the open collapse panel visits {visited}")
    key("Return")
    wait_for("the collapse panel to close", lambda: button(window, "CLOSE") is None)
    print("Tab skips the controls under the collapse panel:", [v[0] for v in visited])

    # A second-game alternate campaign set up by keyboard: the retreats come out from under
    # FINAL SCORE.
    key("shift+Tab", "shift+Tab", "shift+Tab")
    expect_focus(window, "NAME", pyatspi.ROLE_TEXT)
    type_text("ROMMEL")
    tab_to(window, "G")
    key("space", "space")
    tab_to(window, "C")
    key("space", "space")
    tab_to(window, "D")
    key("space")
    wait_for("the campaign set up", lambda: described(window, "CAMPAIGN").name == "ALTERNATE")
    for description, heading, caption in LABELLED:
        field = described(window, description)
        if field.name != caption:
            fail(f"the field described {description!r} reads {field.name!r}")
        targets = [r.getTarget(0).name for r in field.getRelationSet()
                   if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        if targets != [heading]:
            fail(f"the field described {description!r} is labelled by {targets}")
    print("the fields read their captions, described and labelled by their headings")

    # A retreat recorded by keyboard; the fields it changes are announced.
    tab_to(window, "LB")
    key("Return")
    tab_to(window, "BAT")
    outcome = described(window, "BATTLE OUTCOME")
    for _ in range(10):
        if outcome.name == "RETREAT":
            break
        key("space")
    if outcome.name != "RETREAT":
        fail(f"BAT never showed RETREAT: {outcome.name!r}")
    changed_names.clear()
    tab_to(window, "OK")
    key("Return")
    retreats = described(window, "RETREATS")
    wait_for("the retreat counted", lambda: retreats.name == "1")
    wait_for("the retreat announced", lambda: "RETREATS" in changed_names)
    print("OK by Enter recorded a retreat; announced:", sorted(set(changed_names)))
    # Undo and redo are announced the same way.
    for keys, count in (("ctrl+z", ""), ("ctrl+y", "1")):
        changed_names.clear()
        key(keys)
        wait_for(f"{keys} to show the retreats as {count!r}", lambda: retreats.name == count)
        wait_for(f"{keys} announced", lambda: "RETREATS" in changed_names)
    print("undo and redo by keyboard announced the retreats")

    # The retreat counter and the war-phase heading take the focus and are pressed.
    counter = tab_to(window, "1", pyatspi.ROLE_LABEL)
    if counter.description != "RETREATS":
        fail(f"the focus is on {counter.description!r}, not the retreats")
    if "Press" not in action_names(counter):
        fail(f"the retreat counter offers no press action: {action_names(counter)}")
    key("Return")
    wait_for("the retreats emptied", lambda: retreats.name == "")
    heading = tab_to(window, "WAR  PHASE", pyatspi.ROLE_LABEL)
    if "Press" not in action_names(heading):
        fail(f"the war-phase heading offers no press action: {action_names(heading)}")
    key("space")
    wait_for("the next war phase",
             lambda: described(window, "WAR PHASE").name == "ON  DEFENCE")
    print("the retreats and WAR PHASE focused and pressed by keyboard")


def main():
    app = wait_for("the program on the accessibility bus", application)
    window = wait_for("the window 'MARVEK GENERAL'", lambda: main_window(app))

    # The description of every field whose caption changes, as a screen reader hears it.
    changed_names = []

    def on_name_changed(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_LABEL:
            changed_names.append(event.source.description)

    pyatspi.Registry.registerEventListener(on_name_changed,
                                           "object:property-change:accessible-name")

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

    # The name box has the focus from the start, named after its heading.
    expect_focus(window, "NAME", pyatspi.ROLE_TEXT)
    check_descriptions(window)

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

    # The keyboard goes back to the window once the box has gone.
    # Bounded: a focus that never comes fails here rather than at the test's own time-out.
    subprocess.run(["xdotool", "search", "--name", "^MARVEK GENERAL$", "windowfocus", "--sync"],
                   check=True, timeout=30)
    check_keyboard(window, changed_names)

    press(button(window, "EXIT"))
    print("a11y: all checks passed")


if __name__ == "__main__":
    main()
