#!/usr/bin/env python3
"""End-to-end test of the windowed game: the real `tidemew` in a virtual X server, real input.

Usage: window_e2e.py --game build/tidemew --sim build/tidemew-sim [--keep DIR]

What it does:
  1. The simulator plays the same first steps on a fresh store and tells where the buttons are
     (`dump scene`) and what they look like when settled (`screenshot`).
  2. Run 1, fresh store: wait for the first-run prompt, click "No", the fish button, a preset and
     OK with the mouse, wait until the store says the timer runs, press Escape (Back: the host
     ends the program after the background handler). Then the store must hold the started timer
     (the same setting the simulator recorded) and the pause time.
  3. Run 2, same store, the timer still running: minimise the window (background: the pause time
     is written), restore it (foreground: the fishing scene is rebuilt), then SIGTERM (the
     background handler runs again before the program ends).
  4. Run 3, a store past the first-run prompt: through the shop to the can shop's offer button,
     which makes the desktop host show a modal message box; SIGTERM while it is up must still end
     the program at once, with the background handler run and no box left behind.

The X server is started here and always killed at the end; no window manager is needed (without
one, minimising is done by unmapping the window, which SDL reports the same way). Every wait is
a bounded poll of a condition. On a failure the last window screenshot and the program's output
are kept in the --keep folder (or a temporary one, named in the failure message).
"""
import argparse
import os
import select
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

FRAME_W, FRAME_H = 640, 960
DESIGN_W, DESIGN_H = 320, 480  # the game's design size; the frame shows it at 2 pixels a point
SCALE = FRAME_W / DESIGN_W

NO_BUTTON = "common_btn_no_off.png"
FISH_BUTTON = "index_btn_fish_off_ja.png"
PRESET = "index_btn_timer_2_off.png"
OK_BUTTON = "common_btn_ok_off.png"
HEADER = "common_header_bg.png"
SHOP_TAB = "common_btn_global_4_off_ja.png"
CAN_SHOP = "shop_btn_can2_off_ja.png"
OFFER = "canshop_btn_download2_off_ja.png"

# The simulator's steps, each ended by a dump and a screenshot named after it.
SIM_STEPS = [
    ("prompt", ["wait 2.5"]),
    ("index", ["press " + NO_BUTTON, "wait 1"]),
    ("timer", ["press " + FISH_BUTTON, "wait 1"]),
    ("preset", ["press " + PRESET, "wait 1"]),
    ("fishing", ["press " + OK_BUTTON, "wait 3"]),
]

# Past the first-run prompt, to the can shop, whose offer button opens a host dialog.
DIALOG_PRELUDE = ["store firstHowto 1"]
DIALOG_STEPS = [
    ("home", ["wait 2.5"]),
    ("shop", ["press " + SHOP_TAB, "wait 1"]),
    ("can", ["press " + CAN_SHOP, "wait 1"]),
    ("offer", ["press " + OFFER]),
]

WAIT = 8.0  # the longest any single condition may take to come true, in seconds
TOLERANCE = 28  # per colour channel, between the simulator's picture and the window's
PATCH = [(0, 0), (-8, 0), (8, 0), (0, -6), (0, 6)]  # pixel offsets sampled around a point


class Failure(Exception):
    pass


def wait_for(what, condition, timeout=WAIT, interval=0.05):
    """Polls condition() until it returns something true; fails naming `what` after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


# --- the simulator's view: positions and settled pictures ---

DUMP = re.compile(r"^dump: ( *)(\w+)(?: (\S+\.png|\".*\"))? pos=\(([-\d.]+),([-\d.]+)\)(.*)$")


def parse_scene(lines):
    """Turns one `dump scene` block into (kind, picture, x, y, disabled) with design points in the
    scene, composing positions and scales down the tree."""
    nodes, stack = [], []
    for line in lines:
        m = DUMP.match(line)
        if not m:
            raise Failure("unexpected dump line: " + line)
        indent, kind, picture, x, y, rest = m.groups()
        depth = len(indent) // 2
        del stack[depth:]
        scale = float(re.search(r"scale=([-\d.]+)", rest).group(1)) if "scale=" in rest else 1.0
        ox, oy, os_ = stack[-1][1:] if stack else (0.0, 0.0, 1.0)
        ax, ay = ox + os_ * float(x), oy + os_ * float(y)
        nodes.append((kind, picture, ax, ay, "disabled" in rest))
        # Children of a node with a picture hang from its corner, not its position; no button
        # the test needs sits under one, so such a parent only marks its children unusable.
        usable = kind in ("Scene", "Layer", "Node", "Menu", "ColorLayer") and "rot=" not in rest
        stack.append((usable, ax, ay, os_ * scale) if usable else (False, float("nan"), 0.0, 1.0))
    return nodes


def sim_scenes(output):
    scenes, current = [], None
    for line in output.splitlines():
        if line.startswith("dump: Scene"):
            current = []
            scenes.append(current)
        if current is not None and line.startswith("dump: ") and " pos=(" in line:
            current.append(line)
        else:
            current = None
    return scenes


def find_item(nodes, picture):
    for kind, pic, x, y, disabled in nodes:
        if kind in ("Item", "Toggle", "Sprite") and pic == picture and not disabled:
            if x != x:  # NaN: under a parent whose corner is unknown
                continue
            return x, y
    raise Failure("the simulator shows no usable %s" % picture)


def to_pixel(point):
    x, y = point
    return int(round(SCALE * x)), int(round(FRAME_H - SCALE * y))


def read_rgb(cmd):
    data = subprocess.run(cmd, check=True, capture_output=True, timeout=10).stdout
    if len(data) != FRAME_W * FRAME_H * 3:
        raise Failure("picture of %d bytes from %s" % (len(data), cmd[0]))
    return data


def patch(rgb, pixel):
    px, py = pixel
    out = []
    for dx, dy in PATCH:
        i = ((py + dy) * FRAME_W + (px + dx)) * 3
        out.append(tuple(rgb[i : i + 3]))
    return out


def close(a, b):
    return all(abs(p - q) <= TOLERANCE for pa, pb in zip(a, b) for p, q in zip(pa, pb))


class SimView:
    """The simulator's run of the same first steps on a fresh store."""

    def __init__(self, sim, work, env, steps=SIM_STEPS, prelude=(), name="sim"):
        script = list(prelude)
        for step, commands in steps:
            script += commands + ["dump scene", "screenshot " + os.path.join(work, step + ".png")]
        script.append("dump store")
        store = os.path.join(work, name + "-store.sqlite3")
        host = os.path.join(work, name + "-host.sqlite3")
        remove_stores(store, host)
        run = subprocess.run(
            [sim, "--frame", "%dx%d" % (FRAME_W, FRAME_H), "--store", store, "--host-store", host, "-"],
            input="\n".join(script) + "\n",
            capture_output=True,
            text=True,
            env=env,
            timeout=60,
        )
        if run.returncode != 0:
            raise Failure("the simulator failed (%d): %s" % (run.returncode, run.stdout[-2000:] + run.stderr))
        scenes = sim_scenes(run.stdout)
        if len(scenes) != len(steps):
            raise Failure("the simulator printed %d scene dumps, not %d" % (len(scenes), len(steps)))
        self.scenes = {step: parse_scene(s) for (step, _), s in zip(steps, scenes)}
        self.store = dict(re.findall(r"^dump: ([^ =]+)=(.*)$", run.stdout, re.M))
        self.lines = run.stdout.splitlines()
        self.pictures = {
            step: read_rgb(["convert", os.path.join(work, step + ".png"), "-depth", "8", "rgb:-"])
            for step, _ in steps
        }

    def target(self, step, picture):
        """Where `picture` is in the window after `step`, and how it looks there when settled."""
        pixel = to_pixel(find_item(self.scenes[step], picture))
        return pixel, patch(self.pictures[step], pixel)


# --- the X server and the window ---


class XServer:
    """A virtual X server on a display it picks itself (-displayfd), so stale lock files of earlier
    runs or other servers never get in the way."""

    def __init__(self, work):
        self.proc = None
        log = open(os.path.join(work, "xvfb.log"), "w")
        read_end, write_end = os.pipe()
        proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0",
             "1024x1024x24", "-noreset"],
            stdout=log, stderr=log, pass_fds=(write_end,))
        os.close(write_end)
        number = self._display_number(proc, read_end)
        os.close(read_end)
        if number is None or not self._ready(proc, number):
            self._end(proc)
            raise Failure("the virtual X server did not start (see xvfb.log)")
        self.display = ":%d" % number
        self.proc = proc

    @staticmethod
    def _display_number(proc, fd):
        deadline = time.monotonic() + 5
        text = b""
        while time.monotonic() < deadline and proc.poll() is None:
            ready, _, _ = select.select([fd], [], [], 0.1)
            if not ready:
                continue
            chunk = os.read(fd, 32)
            if not chunk:
                break
            text += chunk
            if text.endswith(b"\n"):
                return int(text.strip())
        return None

    def _ready(self, proc, n):
        deadline = time.monotonic() + 5
        env = dict(os.environ, DISPLAY=":%d" % n)
        while time.monotonic() < deadline:
            if proc.poll() is not None:
                return False
            probe = subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True)
            if probe.returncode == 0:
                return True
            time.sleep(0.05)
        return False

    @staticmethod
    def _end(proc):
        # SIGTERM lets the server remove its lock file and socket; SIGKILL only if it hangs.
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=3)
            except subprocess.TimeoutExpired:
                proc.kill()
        proc.wait()

    def stop(self):
        if self.proc:
            self._end(self.proc)
            self.proc = None


class Game:
    """One run of the windowed program on the test's stores."""

    def __init__(self, args, work, env, name, store=None):
        self.env = env
        self.errors_path = os.path.join(work, name + ".stderr")
        self.shot_path = os.path.join(work, name + "-last.png")
        self.errors = open(self.errors_path, "w")
        self.proc = subprocess.Popen(
            [args.game, "--store", store or args.store, "--host-store", args.host_store,
             "--frame", "%dx%d" % (FRAME_W, FRAME_H)],
            stdout=self.errors,
            stderr=subprocess.STDOUT,
            env=env,
        )
        self.window = None
        found = self.x(["search", "--sync", "--onlyvisible", "--name", "^Tidemew$"], timeout=WAIT)
        self.window = found.split()[0]

    def x(self, words, timeout=5):
        try:
            run = subprocess.run(["xdotool"] + words, env=self.env, capture_output=True, text=True,
                                 timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("xdotool %s did not finish in %d s" % (" ".join(words), timeout))
        if run.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(words), run.stderr.strip()))
        return run.stdout.strip()

    def other_windows(self):
        """Visible top-level windows other than the game's (a message box is one)."""
        def search(depth):
            run = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", depth,
                                  "--class", ""], env=self.env, capture_output=True, text=True,
                                 timeout=5)
            return run.stdout.split()

        root = set(search("0"))
        return [w for w in search("1") if w != self.window and w not in root]

    def output(self):
        with open(self.errors_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def count(self, text):
        return self.output().count(text)

    def screen(self):
        self.x(["windowraise", self.window])  # stacking only; needs no window manager
        rgb = read_rgb(["import", "-display", self.env["DISPLAY"], "-window", self.window,
                        "-depth", "8", "rgb:-"])
        self.last = rgb
        return rgb

    def keep_screenshot(self):
        # Evidence for a failure report: a window that is already gone must not hide the failure.
        try:
            subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", self.window,
                            self.shot_path], capture_output=True, timeout=10)
        except subprocess.TimeoutExpired:
            pass

    def shows(self, target):
        pixel, expected = target
        return close(patch(self.screen(), pixel), expected)

    def wait_shown(self, what, target):
        """Waits until the window shows the simulator's settled picture at target, twice in a row,
        so an opening animation has ended."""
        streak = [0]

        def settled():
            streak[0] = streak[0] + 1 if self.shows(target) else 0
            return streak[0] >= 2

        wait_for(what, settled, interval=0.1)

    def click(self, target):
        (px, py), _ = target
        self.x(["mousemove", "--window", self.window, str(px), str(py), "click", "1"])

    def key(self, name):
        self.x(["windowfocus", "--sync", self.window])
        self.x(["key", name])

    def mapped(self):
        run = subprocess.run(["xwininfo", "-id", self.window], env=self.env, capture_output=True,
                             text=True, timeout=5)
        return "IsViewable" in run.stdout

    def wait_exit(self, what, timeout=5):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %d s after %s" % (timeout, what))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.errors.close()


# --- the game's store, read (and edited by hand) beside the running program ---


def store_value(path, key):
    db = sqlite3.connect(path, timeout=5)
    try:
        row = db.execute("SELECT ivalue, tvalue FROM kv WHERE key = ?", (key,)).fetchone()
    except sqlite3.OperationalError:
        return None  # not created yet
    finally:
        db.close()
    if row is None:
        return None
    return row[0] if row[0] is not None else row[1]


def store_set(path, key, value):
    db = sqlite3.connect(path, timeout=5)
    try:
        with db:
            db.execute("INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?, ?, NULL)", (key, value))
    finally:
        db.close()


# --- the two runs ---


def run_first(args, work, env, sim):
    """Fresh store: first-run prompt, a preset timer through mouse clicks, Escape ends the game."""
    started = int(time.time())
    game = Game(args, work, env, "run1")
    try:
        no = sim.target("prompt", NO_BUTTON)
        game.wait_shown("the first-run prompt", no)
        game.click(no)
        fish = sim.target("index", FISH_BUTTON)
        game.wait_shown("the fish button after No", fish)
        game.click(fish)
        preset = sim.target("timer", PRESET)
        game.wait_shown("the timer presets", preset)
        game.click(preset)
        ok = sim.target("preset", OK_BUTTON)
        game.wait_shown("OK enabled by the preset", ok)
        game.click(ok)
        wait_for("the timer to start in the store",
                 lambda: (store_value(args.store, "timerTimeNew") or 0) > 0)
        game.wait_shown("the fishing scene", sim.target("fishing", HEADER))
        pauses = game.count("host: iconAd@0")
        game.key("Escape")
        status = game.wait_exit("Escape on the fishing scene")
        if status != 0:
            raise Failure("run 1 ended with status %d" % status)
        if game.count("host: iconAd@0") != pauses + 1:
            raise Failure("the background handler did not run once on Escape")
    except Failure:
        game.keep_screenshot()
        raise
    finally:
        game.stop()
    ended = int(time.time())
    check_store(args.store, "timerTimeNew", lambda v: v > 0, "a started timer")
    expected = int(sim.store["lastTimerSettingNew"])
    check_store(args.store, "lastTimerSettingNew", lambda v: v == expected,
                "the preset's setting %d (as in the simulator)" % expected)
    check_store(args.store, "localPauseTimeNum", lambda v: started <= v <= ended,
                "the pause time of the exit, within %d..%d" % (started, ended))


def check_store(path, key, good, what):
    value = store_value(path, key)
    if value is None or not isinstance(value, int) or not good(value):
        raise Failure("store key %s is %r, expected %s" % (key, value, what))


def minimise(game):
    """Minimises through the window manager when there is one, else unmaps the window (which SDL
    reports as minimised too). Returns how it was done."""
    game.x(["windowminimize", game.window])
    try:
        wait_for("", lambda: not game.mapped(), timeout=1)
        return "windowminimize"
    except Failure:
        game.x(["windowunmap", "--sync", game.window])
        return "windowunmap (no window manager)"


def run_second(args, work, env, sim):
    """Timer running: minimise and restore go through background and foreground; SIGTERM ends
    the program after the background handler."""
    SENTINEL = 1
    store_set(args.store, "localPauseTimeNum", SENTINEL)
    started = int(time.time())
    game = Game(args, work, env, "run2")
    try:
        header = sim.target("fishing", HEADER)
        game.wait_shown("the fishing scene on start", header)
        pauses = game.count("host: iconAd@0")
        how = minimise(game)
        wait_for("the pause time written on minimise (%s)" % how,
                 lambda: (store_value(args.store, "localPauseTimeNum") or 0) >= started)
        if game.count("host: iconAd@0") != pauses + 1:
            raise Failure("minimising ran the background handler %d times"
                          % (game.count("host: iconAd@0") - pauses))
        game.x(["windowmap", "--sync", game.window])
        wait_for("the foreground handler on restore",
                 lambda: game.count("host: iconAd@0") == pauses + 2)
        game.wait_shown("the fishing scene after restore", header)
        store_set(args.store, "localPauseTimeNum", SENTINEL)
        sent = time.monotonic()
        game.proc.send_signal(signal.SIGTERM)
        status = game.wait_exit("SIGTERM")
        if status != 0:
            raise Failure("run 2 ended with status %d after SIGTERM" % status)
        took = time.monotonic() - sent
        if game.count("host: iconAd@0") != pauses + 3:
            raise Failure("SIGTERM did not run the background handler once")
    except Failure:
        game.keep_screenshot()
        raise
    finally:
        game.stop()
    check_store(args.store, "localPauseTimeNum", lambda v: v >= started,
                "the pause time written on SIGTERM (>= %d)" % started)
    check_store(args.store, "timerTimeNew", lambda v: v > 0, "the timer still running")
    print("run 2: minimised by %s; SIGTERM ended the program in %.2f s" % (how, took))


def run_third(args, work, env, sim):
    """A host dialog (a modal message box) is up when SIGTERM comes: the program must still end
    soon, with the background handler run, and leave no box behind."""
    # The offer wall is a host command; the desktop host answers it with a dialog.
    if sim.lines.count("command: cpiAd") != 1:
        raise Failure("the simulator's offer button did not send cpiAd once")
    store = os.path.join(work, "dialog-store.sqlite3")
    store_set_fresh(store, "firstHowto", 1)
    game = Game(args, work, env, "run3", store=store)
    try:
        for step, picture in (("home", SHOP_TAB), ("shop", CAN_SHOP), ("can", OFFER)):
            target = sim.target(step, picture)
            game.wait_shown("%s on the %s screen" % (picture, step), target)
            game.click(target)
        box = wait_for("the host's dialog window", lambda: game.other_windows())[0]
        title = game.x(["getwindowname", box])
        pauses = game.count("host: iconAd@0")
        sent = time.monotonic()
        game.proc.send_signal(signal.SIGTERM)
        status = game.wait_exit("SIGTERM with the dialog %r up" % title)
        took = time.monotonic() - sent
        if status != 0:
            raise Failure("run 3 ended with status %d after SIGTERM" % status)
        if game.count("host: iconAd@0") != pauses + 1:
            raise Failure("SIGTERM over the dialog did not run the background handler once")
        if box in game.other_windows():
            raise Failure("the dialog's window outlived the program")
    except Failure:
        game.keep_screenshot()
        raise
    finally:
        game.stop()
    print("run 3: SIGTERM over the %r dialog ended the program in %.2f s" % (title, took))


def remove_stores(*paths):
    for path in paths:
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)


def store_set_fresh(path, key, value):
    """A store file as the game makes it, holding one key written by hand."""
    remove_stores(path)
    db = sqlite3.connect(path)
    with db:
        db.execute("CREATE TABLE kv (key TEXT PRIMARY KEY, ivalue INTEGER, tvalue TEXT)")
    db.close()
    store_set(path, key, value)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--keep", help="folder for the stores, screenshots and program output")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import", "convert", "xwininfo"):
        if not any(os.access(os.path.join(d, tool), os.X_OK) for d in os.environ["PATH"].split(":")):
            print("window_e2e: %s is missing (scripts/install-deps installs it)" % tool)
            return 1
    work = args.keep or tempfile.mkdtemp(prefix="tidemew-window-")
    os.makedirs(work, exist_ok=True)
    args.store = os.path.join(work, "store.sqlite3")
    args.host_store = os.path.join(work, "host.sqlite3")
    remove_stores(args.store, args.host_store)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11",
               XDG_DATA_HOME=os.path.join(work, "data"))
    began = time.monotonic()
    server = None
    try:
        sim = SimView(args.sim, work, env)
        server = XServer(work)
        env["DISPLAY"] = server.display
        run_first(args, work, env, sim)
        print("run 1: prompt, fish, preset, OK by mouse; Escape ended the game; store checked")
        run_second(args, work, env, sim)
        dialog_sim = SimView(args.sim, work, env, DIALOG_STEPS, DIALOG_PRELUDE, "dialog-sim")
        run_third(args, work, env, dialog_sim)
    except Failure as e:
        print("window_e2e: FAILED: %s (output and screenshots in %s)" % (e, work))
        return 1
    finally:
        if server:
            server.stop()
    print("window_e2e: passed in %.1f s" % (time.monotonic() - began))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
