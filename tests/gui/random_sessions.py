# SPDX-License-Identifier: GPL-3.0-or-later
"""Random sessions of clicks on the real window, as a new player makes them: OK before any
setup, DEL CAMPAIGN, the end and the entry, names typed, restarts and a sav.dat brought in from
elsewhere, every question answered at random. After each run of the program the campaign
history must have stayed in use (no history warning), and its export must agree with sav.dat.

    random_sessions.py PROGRAM WORK SEED SESSIONS ACTIONS
"""
import csv
import os
import random
import shutil
import subprocess
import sys
import time

# The window's buttons, in pixels from the window's corner (the layout's twips / 15).
BUTTONS = {
    "DEL CAMPAIGN": (172, 35),
    "COLAPSE POINTS": (664, 35),
    "LB": (700, 82),
    "G": (336, 106),
    "BAT": (700, 106),
    "C": (336, 130),
    "OK": (676, 131),
    "D": (336, 154),
    "END CAMPAIGN": (524, 203),
    "RESET": (584, 331),
    "ENTER HOF": (664, 331),
    "NEXT CAMPAIGN": (176, 331),
    # The panels that open over the top-left corner: their CLOSE, BB and OK.
    "panel CLOSE": (208, 331),
    "BB": (264, 40),
    "panel OK": (132, 84),
}
NAME_BOX = (276, 83)

# How often each action is taken: the buttons that make a campaign most of all.
WEIGHTS = {
    "OK": 18, "LB": 10, "BAT": 10, "G": 5, "C": 5, "D": 5, "DEL CAMPAIGN": 4,
    "END CAMPAIGN": 5, "ENTER HOF": 4, "RESET": 2, "NEXT CAMPAIGN": 3, "COLAPSE POINTS": 2,
    "panel CLOSE": 2, "BB": 3, "panel OK": 3, "type a name": 5, "restart": 4,
    "bring in a sav.dat": 2, "fight a battle": 20, "set up a campaign": 6,
}
# A campaign as a player begins it: a name, then the game, the campaign type and the difficulty.
SETUP = ["G", "C", "D"]
# A battle as a player records it: the next scenario, its outcome, OK.
BATTLE = ["LB", "BAT", "OK"]

# The answers to a question: its default button, the other one, or Esc.
ANSWERS = [["Return"], ["Tab", "Return"], ["Escape"]]


def sav_dat(lines):
    return "".join(f"{line}\r\n" for line in lines).encode()


# Campaign files as a player may bring them from another folder: one under way, one cut short
# after its first lines.
BROUGHT_IN = [
    sav_dat(["ROMMEL", "MARVEK II", "25", "2800", "4", "2", "1", "1", "-", "-", "-", "-",
             "BLITZKRIEG"] + ["0"] * 14 + ["", "4", "STANDARD", "256", "256", "256", "256"]
            + ["0"] * 66),
    sav_dat(["GUDERIAN", "MARVEK I"]),
]


def xdotool(*args, check=True):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=check,
                          timeout=30).stdout.split()


def display_answers():
    return subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                          timeout=30).returncode == 0


def windows_of(pid):
    return xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".",
                   check=False)


def window_name(window):
    named = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                           timeout=30)
    return named.stdout.strip() if named.returncode == 0 else None


def focus(window):
    for _ in range(20):
        try:
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True,
                           capture_output=True, timeout=2)
            return True
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
            time.sleep(0.2)
    return False


class Run:
    """One start of the program in the data folder, until it ends."""

    def __init__(self, program, data, log):
        self.log = open(log, "ab")
        self.window = None
        # On a loaded machine the X server has been seen to refuse a start now and then; the
        # program then ends at once saying so. Such a start is tried again, said on the way.
        for attempt in range(3):
            if attempt:
                print(f"  the start found no display (the X server "
                      f"{'answers' if display_answers() else 'does not answer'}); again",
                      flush=True)
                time.sleep(1)
            self.process = subprocess.Popen([program], cwd=data, stdout=self.log,
                                            stderr=subprocess.STDOUT)
            if self.wait_for_window():
                return
            if not self.said_no_display(log):
                break
        self.log.flush()
        with open(log, encoding="utf-8", errors="replace") as f:
            said = f.read()[-2000:]
        raise SystemExit(f"FAIL: the program showed no window (status {self.process.poll()})"
                         f"\n{said}")

    def wait_for_window(self):
        for _ in range(150):
            found = xdotool("search", "--all", "--onlyvisible", "--pid",
                            str(self.process.pid), "--name", "^MARVEK GENERAL$", check=False)
            if found:
                self.window = found[0]
                return True
            # A question before the window (a backup to offer, say) takes its default answer.
            # The window itself may have come up since the search above: it is no question.
            for box in windows_of(self.process.pid):
                if window_name(box) in (None, "MARVEK GENERAL"):
                    break
                if focus(box):
                    xdotool("key", "Return", check=False)
            if self.process.poll() is not None:
                return False
            time.sleep(0.2)
        return False

    def said_no_display(self, log):
        self.log.flush()
        with open(log, encoding="utf-8", errors="replace") as f:
            return self.process.poll() == 1 and "no display can be reached" in f.read()[-500:]

    def answer_questions(self, rng, steps):
        """Answers every box the program shows, at random, until none is left."""
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < 0.3:
            if self.process.poll() is not None:
                return
            boxes = [w for w in windows_of(self.process.pid) if w != self.window]
            if not boxes:
                time.sleep(0.05)
                continue
            answer = rng.choice(ANSWERS)
            steps.append(f"  answered {' '.join(answer)}")
            if focus(boxes[-1]):
                xdotool("key", "--delay", "50", *answer, check=False)
            time.sleep(0.2)
            quiet_since = time.monotonic()

    def click(self, place):
        xdotool("mousemove", "--window", self.window, str(place[0]), str(place[1]), "click",
                "1", check=False)

    def type_name(self, rng):
        self.click(NAME_BOX)
        name = rng.choice(["ROMMEL", "MONTGOMERY", "", "=1+1", "PATTON\t", "ZHUKOV ", "É"])
        keys = ["ctrl+a", "BackSpace"]
        xdotool("key", *keys, check=False)
        if name:
            xdotool("type", "--delay", "20", name, check=False)
        return name

    def end(self, rng, steps):
        """Ends the program as a player does, answering what it asks on the way out; it must
        end well."""
        for _ in range(10):
            if self.process.poll() is not None:
                break
            if self.window in windows_of(self.process.pid) and focus(self.window):
                xdotool("key", "Escape", check=False)
            self.answer_questions(rng, steps)
            try:
                self.process.wait(timeout=2)
            except subprocess.TimeoutExpired:
                pass
        if self.process.poll() is None:
            self.process.kill()
            raise SystemExit("FAIL: the program did not end on Esc\n" + "\n".join(steps))
        self.log.close()
        if self.process.returncode != 0:
            raise SystemExit(f"FAIL: the program ended with status {self.process.returncode}\n"
                             + "\n".join(steps))


def lenient(text):
    try:
        return int(float(text))
    except ValueError:
        return 0


def check_agreement(program, data, work, steps, recorded_before):
    """The export agrees with sav.dat, and the number of battles it holds is returned. After a
    run that recorded a battle, the campaign sav.dat holds is the history's newest running or
    ended one: its last row is numbered as sav.dat's Bat and holds its campaign score."""
    out = os.path.join(work, "export")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    done = subprocess.run([program, "--export-history", out], cwd=data, capture_output=True,
                          text=True, timeout=60)
    fail = lambda why: SystemExit(f"FAIL: {why}\n" + "\n".join(steps))
    if done.returncode != 0:
        raise fail(f"the export failed: {done.stderr}")
    with open(os.path.join(out, "campaigns.csv"), newline="", encoding="utf-8") as f:
        campaigns = list(csv.DictReader(f))
    with open(os.path.join(out, "battles.csv"), newline="", encoding="utf-8") as f:
        battles = list(csv.DictReader(f))
    steps.append(f"  export: {len(campaigns)} campaigns, {len(battles)} battles")
    running = [c for c in campaigns if c["state"] == "open"]
    if len(running) > 1:
        raise fail(f"{len(running)} campaigns are open in the history")
    if len(battles) == recorded_before:
        return len(battles)  # no battle recorded in this run
    path = os.path.join(data, "sav.dat")
    saved = open(path, "rb").read() if os.path.exists(path) else b""
    lines = saved.decode("utf-8", "replace").split("\r\n")
    field = lambda slot: lines[slot - 1] if len(lines) >= slot else ""
    if lenient(field(5)) + lenient(field(12)) == 0:
        return len(battles)  # ended and entered, or deleted, since
    kept = [c for c in campaigns if c["state"] in ("open", "ended")]
    if not kept:
        raise fail("sav.dat holds a campaign, the history none running or ended")
    rows = [b for b in battles if b["campaign"] == kept[-1]["campaign"]]
    last = rows[-1] if rows else None
    if not last:
        raise fail("the history's newest campaign has no battle")
    if last["battle"] and lenient(last["battle"]) != lenient(field(5)):
        raise fail(f"the history's last battle is number {last['battle']}, sav.dat's Bat "
                   f"{field(5)!r}")
    if last["campaign_score"] != field(4):
        raise fail(f"the history's last campaign score is {last['campaign_score']!r}, "
                   f"sav.dat's {field(4)!r}")
    return len(battles)


def history_warnings(log):
    with open(log, encoding="utf-8", errors="replace") as f:
        return [line.rstrip() for line in f if line.startswith("marvek.history")]


def session(program, work, seed, actions):
    rng = random.Random(seed)
    data = os.path.join(work, f"session-{seed}")
    os.mkdir(data)
    log = os.path.join(work, f"session-{seed}.log")
    steps = [f"session {seed}:"]
    recorded = 0
    run = Run(program, data, log)
    for number in range(actions):
        action = rng.choices(list(WEIGHTS), weights=list(WEIGHTS.values()))[0]
        if number == 0 and rng.random() < 0.7:
            action = "set up a campaign"
        steps.append(f"{number + 1}. {action}")
        if action == "type a name":
            steps[-1] += f" {run.type_name(rng)!r}"
        elif action in ("restart", "bring in a sav.dat"):
            run.end(rng, steps)
            recorded = check_agreement(program, data, work, steps, recorded)
            if action == "bring in a sav.dat":
                with open(os.path.join(data, "sav.dat"), "wb") as f:
                    f.write(rng.choice(BROUGHT_IN))
            run = Run(program, data, log)
        elif action == "set up a campaign":
            steps[-1] += f" {run.type_name(rng)!r}"
            for button in SETUP:
                for _ in range(rng.randint(1, 3)):
                    run.click(BUTTONS[button])
                    run.answer_questions(rng, steps)
        elif action == "fight a battle":
            for button in BATTLE:
                run.click(BUTTONS[button])
                run.answer_questions(rng, steps)
        else:
            run.click(BUTTONS[action])
        run.answer_questions(rng, steps)
        warnings = history_warnings(log)
        if warnings:
            run.process.kill()
            raise SystemExit("FAIL: the history warned:\n" + "\n".join(warnings) + "\n" +
                             "\n".join(steps))
    run.end(rng, steps)
    recorded = check_agreement(program, data, work, steps, recorded)
    warnings = history_warnings(log)
    if warnings:
        raise SystemExit("FAIL: the history warned:\n" + "\n".join(warnings) + "\n" +
                         "\n".join(steps))
    print(f"session {seed}: {actions} actions, the history in use and agreeing with sav.dat;"
          f" {steps[-1].strip()}")
    return recorded


def main():
    program, work, seed, sessions, actions = sys.argv[1:6]
    try:
        recorded = sum(session(program, work, int(seed) + number, int(actions))
                       for number in range(int(sessions)))
        # Sessions that record nothing would prove nothing of the history.
        if recorded < int(sessions):
            raise SystemExit(f"FAIL: the sessions recorded only {recorded} battles")
    except SystemExit as failure:
        # On standard output, where the test's own messages go.
        print(failure.code, flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
