#!/usr/bin/env python3
"""CPU use of the window program while the player only looks: the idle pier and still screens.

Usage: idle_cpu.py --game build/tidemew --sim build/tidemew-sim --resources build/resources
                   [--seconds 10] [--baseline-game OTHER/tidemew] [--no-stats]
                   [--hour H ...] [--screens NAME ...]

Each screen is reached in a real window under a virtual X server (Xvfb, the default renderer),
by mouse clicks where the simulator shows the buttons; after it has settled, the program's user
plus system time over --seconds is the figure, as a share of one core. With --frame-stats (the
program's own report, not given to a --baseline-game, which may not know it) the frames drawn per
second come beside it. The X server's own CPU time is shown too: every frame drawn costs it a copy.

The pier's pictures depend on the time of day (at night its overlay covers more of the screen):
--hour runs every screen at each local hour given (by a time zone that puts the clock there, for
the program and the simulator alike); without it, at the machine's own hour.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time
import types

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
import window_e2e as w  # noqa: E402  (the window tests' X server, window and simulator helpers)

SETTLE = 3.0  # seconds for a screen's opening moves to end before the measurement starts

# Each screen: the pictures pressed from the pier, in order.
SCREENS = [
    ("idle pier", []),
    ("settings", ["common_btn_global_5_off_ja.png"]),
    ("fish book", ["common_btn_global_3_off_ja.png"]),
    ("story top", ["common_btn_global_2_off_ja.png"]),
    ("item list (special)", ["common_btn_global_4_off_ja.png", "shop_btn_special_off_ja.png"]),
]
# The goals, in % of one core.
GOALS = {"idle pier": 15.0}
STILL_GOAL = 3.0
TAB = "common_btn_global_5_off_ja.png"  # shown on the pier once it is up


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime, stime


class BenchGame(w.Game):
    """One run of a window program on a fresh store past the first-run prompt, with the program's
    frame report when `stats`."""

    def __init__(self, path, resources, work, env, stats):
        self.env, self.work = env, work
        store = os.path.join(work, "bench-store.sqlite3")
        host = os.path.join(work, "bench-host.sqlite3")
        w.store_set_fresh(store, "firstHowto", 1)
        w.remove_stores(host)
        program = types.SimpleNamespace(game=path, store=store, host_store=host, resources=resources)
        super().__init__(program, work, env, "bench", extra=["--frame-stats"] if stats else [])


def measure(path, screen, presses, opts, work, env, sim, server, stats):
    """(% of a core for the program, % for the X server, frames drawn a second or None)."""
    game = BenchGame(path, opts.resources, work, env, stats)
    try:
        steps = ["home"] + ["step%d" % i for i in range(1, len(presses) + 1)]
        for step, picture in zip(steps, presses):
            target = sim.target(step, picture)
            game.wait_shown("%s on the way to %s" % (picture, screen), target)
            game.click(target)
        if not presses:
            game.wait_shown("the pier's tab bar", sim.target("home", TAB))
        time.sleep(SETTLE)
        before = game.output().count("\n")
        t0, c0, x0 = time.monotonic(), cpu_seconds(game.proc.pid), cpu_seconds(server.proc.pid)
        time.sleep(opts.seconds)
        t1, c1, x1 = time.monotonic(), cpu_seconds(game.proc.pid), cpu_seconds(server.proc.pid)
        lines = game.output().splitlines()[before:]
    finally:
        game.stop()
    drawn = [int(l.split("drawn=")[1].split()[0]) for l in lines if l.startswith("frames: drawn=")]
    fps = sum(drawn) / len(drawn) if drawn else None
    wall = t1 - t0
    return 100.0 * (c1 - c0) / wall, 100.0 * (x1 - x0) / wall, fps


def zone_for_hour(hour):
    """A POSIX time zone in which the local hour is now `hour`."""
    now = time.gmtime()
    ahead = (hour - now.tm_hour) % 24  # hours local time is ahead of UTC
    if ahead > 12:
        ahead -= 24
    return "BENCH%+d" % -ahead  # POSIX offsets are west of UTC


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--baseline-game", help="another build's program, measured the same way")
    parser.add_argument("--no-stats", action="store_true", help="do not pass --frame-stats")
    parser.add_argument("--hour", type=int, nargs="+", choices=range(24), metavar="H",
                        help="measure at these local hours (e.g. 13 for day, 22 for night)")
    parser.add_argument("--screens", nargs="+", choices=[s for s, _ in SCREENS], metavar="NAME",
                        help="measure only these screens (names as printed, e.g. 'idle pier')")
    opts = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if shutil.which(tool) is None:
            print("idle_cpu: %s is missing (scripts/install-deps installs it)" % tool)
            return 1
    work = tempfile.mkdtemp(prefix="tidemew-idle-cpu-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11",
               XDG_DATA_HOME=os.path.join(work, "data"))
    server = None
    try:
        server = w.XServer(work)
        env["DISPLAY"] = server.display
        results = []
        hours = opts.hour or [None]
        for hour, (screen, presses) in [(h, s) for h in hours for s in SCREENS]:
            if opts.screens and screen not in opts.screens:
                continue
            if hour is not None:
                env["TZ"] = zone_for_hour(hour)
            steps = [("home", ["wait 2.5"])] + [
                ("step%d" % i, ["press " + p, "wait 1"]) for i, p in enumerate(presses, 1)]
            sim = w.SimView(opts.sim, work, env, steps, ["store firstHowto 1"], "bench-sim")
            row = [screen if hour is None else "%s at %02d:00" % (screen, hour)]
            for path, stats in ((opts.game, not opts.no_stats), (opts.baseline_game, False)):
                if not path:
                    continue
                row.append(measure(path, screen, presses, opts, work, env, sim, server, stats))
            results.append(row)
    except w.Failure as e:
        print("idle_cpu: FAILED: %s (see %s)" % (e, work))
        return 1
    finally:
        if server:
            server.stop()
    for row in results:
        screen, (cpu, xcpu, fps) = row[0], row[1]
        goal = GOALS.get(screen.split(" at ")[0], STILL_GOAL)
        text = "idle_cpu %s: %.1f %% of a core (X server %.1f %%)" % (screen, cpu, xcpu)
        if fps is not None:
            text += ", %.1f frames drawn a second" % fps
        if len(row) > 2:
            bcpu, bxcpu, _ = row[2]
            text += "; baseline %.1f %% (X server %.1f %%)" % (bcpu, bxcpu)
        text += " [goal <= %g %%: %s]" % (goal, "met" if cpu <= goal else "NOT met")
        print(text)
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
