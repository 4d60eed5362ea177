#!/usr/bin/env python3
"""The windowed game draws only what changes: a settled still screen draws no frame, while a
click, a window laid over it and taken away, or a new screen is drawn at once and right.

Usage: window_idle.py --game build/tidemew --sim build/tidemew-sim --resources DIR [--keep DIR]

The real `tidemew --frame-stats` runs in a virtual X server; it prints once a second how many
frames it drew and skipped. After each step the window's picture is compared with the
simulator's at the same step (as window_e2e.py does), so a frame left undrawn shows as a
mismatch, and the frame counts show that nothing else was drawn:
  1. the settings screen, once settled, draws no frame for two whole seconds;
  2. another window laid over the game and taken away: the game draws the uncovered picture;
  3. a click on the fish book's tab draws at once, the book is shown as the simulator has it,
     and once settled it draws nothing again.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import window_e2e as w

SETTINGS_TAB = "common_btn_global_5_off_ja.png"
BOOK_TAB = "common_btn_global_3_off_ja.png"
SETTINGS_PICTURE = "setting_btn_howto_off_ja.png"
BOOK_PICTURE = "book_title_ja.png"
STEPS = [
    ("home", ["wait 2.5"]),
    ("settings", ["press " + SETTINGS_TAB, "wait 3"]),
    ("book", ["press " + BOOK_TAB, "wait 3"]),
]
REPORT = re.compile(r"^frames: drawn=(\d+) skipped=(\d+)$", re.M)


class IdleGame(w.Game):
    """The program with its frame report on, on a store past the first-run prompt."""

    def __init__(self, args, work, env):
        super().__init__(args, work, env, "idle", extra=["--frame-stats"])

    def reports(self):
        """Every (drawn, skipped) line so far."""
        return [(int(d), int(s)) for d, s in REPORT.findall(self.output())]

    def next_reports(self, count):
        """The next `count` whole seconds reported from now."""
        start = len(self.reports())
        w.wait_for("%d frame reports" % count, lambda: len(self.reports()) >= start + count + 1,
                   timeout=count + w.WAIT)
        return self.reports()[start + 1:start + 1 + count]  # the first may have begun before

    def wait_quiet(self, what):
        """Waits until two whole seconds in a row drew nothing; fails if they never do."""
        def quiet():
            last = self.reports()[-2:]
            return len(last) == 2 and all(d == 0 for d, _ in last)
        w.wait_for(what, quiet, timeout=w.WAIT + 4)


def check_still(game, sim, step, picture, what):
    game.wait_shown(what, sim.target(step, picture))
    game.wait_quiet("%s to draw no frame once settled" % what)
    # Nothing is drawn, and what stays on the window is still the simulator's picture.
    if any(d for d, _ in game.next_reports(1)):
        raise w.Failure("%s drew frames while nothing changed: %s" % (what, game.reports()[-3:]))
    if not game.shows(sim.target(step, picture)):
        raise w.Failure("%s no longer shows the simulator's picture" % what)


def run(args, work, env, sim):
    w.store_set_fresh(args.store, "firstHowto", 1)
    game = IdleGame(args, work, env)
    cover = None
    try:
        tab = sim.target("home", SETTINGS_TAB)
        game.wait_shown("the pier's tab bar", tab)
        game.click(tab)
        check_still(game, sim, "settings", SETTINGS_PICTURE, "the settings screen")
        print("settings: settled, no frame drawn in two seconds; the window matches the simulator")

        # A window laid over the game's: what it hid is lost, and must be drawn anew.
        cover = subprocess.Popen(["xmessage", "-geometry", "%dx%d+0+0" % (w.FRAME_W, w.FRAME_H),
                                  "cover"], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        w.wait_for("the covering window", lambda: game.other_windows())
        drawn_before = sum(d for d, _ in game.reports())
        cover.kill()
        cover.wait()
        cover = None
        w.wait_for("the covering window to go", lambda: not game.other_windows())
        # Read from the X server without raising the game's window: an uncovered window that
        # was not drawn again shows what was there before, or nothing.
        settled = sim.target("settings", SETTINGS_PICTURE)
        w.wait_for("the uncovered game to be drawn again", lambda: w.close(
            w.patch(w.read_rgb(["import", "-display", env["DISPLAY"], "-window", game.window,
                                "-depth", "8", "rgb:-"]), settled[0]), settled[1]))
        w.wait_for("the redraw to be reported",
                   lambda: sum(d for d, _ in game.reports()) > drawn_before)
        print("uncovered: drawn again, matching the simulator")

        book = sim.target("settings", BOOK_TAB)
        start = len(game.reports())
        game.click(book)
        # The second under way when the click came, and the next one.
        w.wait_for("two frame reports", lambda: len(game.reports()) >= start + 2)
        drawn = sum(d for d, _ in game.reports()[start:start + 2])
        if drawn == 0:
            raise w.Failure("the click on the book's tab drew no frame")
        check_still(game, sim, "book", BOOK_PICTURE, "the fish book")
        print("fish book: the click drew %d frames; settled, nothing drawn" % drawn)
    except w.Failure:
        game.keep_screenshot()
        raise
    finally:
        if cover:
            cover.kill()
            cover.wait()
        game.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--keep", help="folder for the stores, screenshots and program output")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import", "convert", "xmessage"):
        if shutil.which(tool) is None:
            print("window_idle: %s is missing (scripts/install-deps installs it)" % tool)
            return 1
    work = args.keep or tempfile.mkdtemp(prefix="tidemew-window-idle-")
    os.makedirs(work, exist_ok=True)
    args.store = os.path.join(work, "store.sqlite3")
    args.host_store = os.path.join(work, "host.sqlite3")
    w.remove_stores(args.store, args.host_store)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11",
               XDG_DATA_HOME=os.path.join(work, "data"))
    began = time.monotonic()
    server = None
    try:
        sim = w.SimView(args.sim, work, env, STEPS, ["store firstHowto 1"], "idle-sim")
        server = w.XServer(work)
        env["DISPLAY"] = server.display
        run(args, work, env, sim)
    except w.Failure as e:
        print("window_idle: FAILED: %s (output and screenshots in %s)" % (e, work))
        return 1
    finally:
        if server:
            server.stop()
    print("window_idle: passed in %.1f s" % (time.monotonic() - began))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
