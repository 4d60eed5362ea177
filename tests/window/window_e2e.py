#!/usr/bin/env python3
"""End-to-end test of the windowed game: the real `tidemew` in a virtual X server, real input.

Usage: window_e2e.py --game build/tidemew --sim build/tidemew-sim [--keep DIR]

What it does:
  1. The simulator plays the same first steps on a fresh store and tells where the buttons are
     (`dump scene`) and what they look like when settled (`screenshot`).
  2. Run 1, fresh store: wait for the first-run prompt, click "No", the fish button, a preset and
     OK with the mouse, wait until the store says the timer runs, press Escape (Back: the host
     asks whether to quit, in a dialog the game draws in its window) and click its Yes (the
     program ends after the background handler). Then the store must hold the started timer
     (the same setting the simulator recorded) and the pause time.
  3. Run 2, same store, the timer still running: minimise the window (background: the pause time
     is written), restore it (foreground: the fishing scene is rebuilt), then SIGTERM (the
     background handler runs again before the program ends).
  4. Run 3, a store past the first-run prompt: through the shop to the can shop's offer button,
     which makes the desktop host show a dialog. It is drawn in the game's window (no other
     window opens); a click on a tab behind it does nothing; its close button takes it away, the
     can shop is still there and the tabs answer again. Back in the shop, the taken offer is
     credited in a dialog of its own; the offer dialog shown a second time, SIGTERM while it is
     up ends the program at once, with the background handler run.
  5. Run 5, `--language en` on a store past the first-run prompt: the home screen and the
     settings screen show the simulator's English pictures (nearer to them than to its Chinese
     ones), and the quit question the game draws for the host has English buttons. The settings
     screen's language switch then turns the running window to Chinese: the store says so, the
     settings screen shows the simulator's Chinese pictures, and the quit question's buttons are
     Chinese too.
  6. Run 4 (last, as it needs a server of its own), on a 1366 x 768 screen with a window manager,
     no size given: the window, its frame
     included, is wholly on screen at the largest size of the frame's aspect, and carries the
     game's icon. Resized wide and tall, the window shows the whole frame scaled between black
     bars (the header and the tab bar compared with the simulator's picture) and the tabs still
     answer the mouse; F11 fills the screen and gives the window back. Escape on the home screen
     asks whether to quit (the in-window question, clicked where the resized window draws it): No
     goes on playing, Yes ends the game after the background handler.

The X servers are started here and always killed at the end. Runs 1-3 need no window manager
(without one, minimising is done by unmapping the window, which SDL reports the same way); run 4
starts one so that decorations, placement and full screen are real. Every wait is a bounded poll
of a condition. On a failure the last window screenshot and the program's output
are kept in the --keep folder (or a temporary one, named in the failure message).
"""
import argparse
import os
import select
import re
import resource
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
# The shop from its header to the banner at its foot.
SHOP_PICTURES = ["common_header_sub_bg.png", CAN_SHOP, "common_banner_bg.png"]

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

# Run 4: the commonest laptop screen, and the sizes the window is dragged to.
LAPTOP_W, LAPTOP_H = 1366, 768
RESIZES = [(900, 600, "wide"), (420, 740, "tall")]
# Mean colour of a box of this many design points square, per channel, window against simulator.
BOX_POINTS = 6
BOX_TOLERANCE = 24
# The in-window dialog: the pack's message window centred 32 points above the middle of the design
# area, its buttons 106 points under its centre; a point on the window's blue frame (left side)
# tells it is up, compared with the same point of the pack's picture.
DIALOG_PICTURE = "common_message_bg.png"
DIALOG_CENTRE = (160, 272)
DIALOG_FRAME_SPOT = (3, 124)  # in the 264 x 248 picture, from its top-left corner
YES_AT, NO_AT, CLOSE_AT = (224, 166), (96, 166), (160, 166)
HOME_TAB = "common_btn_global_1_off_ja.png"

# Run 5: English from the command line, then Chinese by the settings screen's switch.
ENGLISH_PRELUDE = ["store firstHowto 1"]
SETTINGS_TAB = "common_btn_global_5_off_%s.png"
LANGUAGE_SWITCH = "setting_btn_language_off_%s.png"
ENGLISH_STEPS = [
    ("en-home", ["wait 2.5"]),
    ("en-settings", ["press " + SETTINGS_TAB % "en", "wait 1"]),
    ("en-switched", ["press " + LANGUAGE_SWITCH % "en", "wait 1"]),
]
# A tab's word is under its icon: this many pixels below the tab's centre.
TAB_WORD = (0, 34)
# Half the size, in pixels of the 640 x 960 frame, of the box around a button's word that tells
# one language's picture from the other's; the window must be this near to the one it should show.
WORD_BOX = (36, 12)
WORD_NEAR = 14.0

# Every bound below is stretched by this factor, which CTest sets for the sanitizer build (its
# programs run several times slower, more so on a loaded machine).
SLOWDOWN = max(1.0, float(os.environ.get("TIDEMEW_TEST_SLOWDOWN", "1")))
WAIT = 8.0 * SLOWDOWN  # the longest any single condition may take to come true, in seconds
TOOL = 5.0 * SLOWDOWN  # the longest a single X tool or store read may take, in seconds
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


def read_rgb(cmd, w=FRAME_W, h=FRAME_H):
    data = subprocess.run(cmd, check=True, capture_output=True, timeout=2 * TOOL).stdout
    if len(data) != w * h * 3:
        raise Failure("picture of %d bytes from %s, not %dx%d" % (len(data), cmd[0], w, h))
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

    def __init__(self, sim, work, env, steps=SIM_STEPS, prelude=(), name="sim", extra=()):
        script = list(prelude)
        for step, commands in steps:
            script += commands + ["dump scene", "screenshot " + os.path.join(work, step + ".png")]
        script.append("dump store")
        store = os.path.join(work, name + "-store.sqlite3")
        host = os.path.join(work, name + "-host.sqlite3")
        remove_stores(store, host)
        run = subprocess.run(
            [sim, "--frame", "%dx%d" % (FRAME_W, FRAME_H), "--store", store, "--host-store", host]
            + list(extra) + ["-"],
            input="\n".join(script) + "\n",
            capture_output=True,
            text=True,
            env=env,
            timeout=60 * SLOWDOWN,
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

    def __init__(self, work, size=(1024, 1024), name="xvfb"):
        self.proc = None
        self.wm = None
        self.work = work
        log = open(os.path.join(work, name + ".log"), "w")
        read_end, write_end = os.pipe()
        proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0",
             "%dx%dx24" % size, "-noreset"],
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
        deadline = time.monotonic() + TOOL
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
        deadline = time.monotonic() + TOOL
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
                proc.wait(timeout=3 * SLOWDOWN)
            except subprocess.TimeoutExpired:
                proc.kill()
        proc.wait()

    def start_window_manager(self, env):
        """Openbox with its default setup; ready once it has claimed the screen."""
        log = open(os.path.join(self.work, "openbox.log"), "w")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log,
                                   stderr=subprocess.STDOUT)

        def claimed():
            run = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                 capture_output=True, text=True, timeout=TOOL)
            return "window id" in run.stdout

        wait_for("the window manager", claimed)

    def stop(self):
        if self.wm:
            self._end(self.wm)
            self.wm = None
        if self.proc:
            self._end(self.proc)
            self.proc = None


class Game:
    """One run of the windowed program on the test's stores."""

    def __init__(self, args, work, env, name, store=None, size=(FRAME_W, FRAME_H), host_store=None,
                 extra=(), file_limit=None):
        self.env = env
        self.work = work
        self.errors_path = os.path.join(work, name + ".stderr")
        self.shot_path = os.path.join(work, name + "-last.png")
        self.errors = open(self.errors_path, "w")
        size_args = ["--window", "%dx%d" % size] if size else []
        self.proc = subprocess.Popen(
            [args.game, "--store", store or args.store, "--host-store", host_store or args.host_store,
             "--resources", args.resources] + size_args + list(extra),
            stdout=self.errors,
            stderr=subprocess.STDOUT,
            env=env,
            # a file-size limit makes the stores' writes fail as on a full disk
            preexec_fn=(lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit)))
            if file_limit else None,
        )
        self.window = None
        try:
            self.window = wait_for("the game's window", self.find_window, interval=0.1)
        except Failure:
            self.stop()  # no caller holds this run yet to end it
            raise

    def find_window(self):
        # A search walks the whole window tree; a window that goes away meanwhile (the window
        # manager's, or one SDL opens for a moment) fails it with BadWindow, so a failed search
        # is only "not yet".
        if self.proc.poll() is not None:
            raise Failure("the program ended (status %d) before its window showed"
                          % self.proc.returncode)
        run = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tidemew$"],
                             env=self.env, capture_output=True, text=True, timeout=TOOL)
        found = run.stdout.split() if run.returncode == 0 else []
        return found[0] if found else None

    def x(self, words, timeout=TOOL):
        try:
            run = subprocess.run(["xdotool"] + words, env=self.env, capture_output=True, text=True,
                                 timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("xdotool %s did not finish in %.1f s" % (" ".join(words), timeout))
        if run.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(words), run.stderr.strip()))
        return run.stdout.strip()

    def other_windows(self):
        """Visible top-level windows other than the game's (a message box is one)."""
        def search(depth):
            run = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", depth,
                                  "--class", ""], env=self.env, capture_output=True, text=True,
                                 timeout=TOOL)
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

    def geometry(self):
        """(x, y, w, h) of the client area."""
        words = ["xwininfo", "-id", self.window]
        out = subprocess.run(words, env=self.env, capture_output=True, text=True,
                             timeout=TOOL).stdout
        get = lambda key: int(re.search(key + r":\s+(-?\d+)", out).group(1))
        return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"),
                get("Height"))

    def grab(self, name):
        """The window's picture now: (w, h, rgb bytes), also kept as NAME.png."""
        path = os.path.join(self.work, name + ".png")
        self.x(["windowraise", self.window])
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", self.window, path],
                       check=True, capture_output=True, timeout=2 * TOOL)
        size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                              capture_output=True, text=True, timeout=2 * TOOL).stdout.split()
        w, h = int(size[0]), int(size[1])
        return w, h, read_rgb(["convert", path, "-depth", "8", "rgb:-"], w, h)

    def keep_screenshot(self):
        # Evidence for a failure report: a window that is already gone must not hide the failure.
        try:
            subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", self.window,
                            self.shot_path], capture_output=True, timeout=2 * TOOL)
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
                             text=True, timeout=TOOL)
        return "IsViewable" in run.stdout

    def wait_exit(self, what, timeout=TOOL):
        try:
            status = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %.1f s after %s" % (timeout, what))
        if status != 0 and self.leak_tracer_crashed():
            print("window_e2e: note: LeakSanitizer's tracer crashed at the end of the run after %s;"
                  " the run's own work was done, but no leak check ran" % what)
            return 0
        return status

    def leak_tracer_crashed(self):
        """The sanitizer build's LeakSanitizer sometimes crashes in its own stop-the-world tracer
        as the process ends (a known, intermittent fault of the sanitizer runtime). Only that exact
        signature counts, never a leak report or any other failure."""
        out = self.output()
        return ("Tracer caught signal" in out
                and "LeakSanitizer has encountered a fatal error" in out
                and "detected memory leaks" not in out
                and "ERROR: AddressSanitizer" not in out
                and "runtime error" not in out)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.errors.close()


# --- the game's store, read (and edited by hand) beside the running program ---


def store_value(path, key):
    db = sqlite3.connect(path, timeout=TOOL)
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
    db = sqlite3.connect(path, timeout=TOOL)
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
        quit_with_yes(game, "run 1", pauses, dialog_frame_colour(args.resources))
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
        wait_for("", lambda: not game.mapped(), timeout=SLOWDOWN)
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
    """The host's dialog is drawn in the window and holds the game behind it until it is closed;
    SIGTERM while it is up ends the program at once, with the background handler run."""
    # The offer wall is a host command; the desktop host answers it with a dialog.
    if sim.lines.count("command: cpiAd") != 1:
        raise Failure("the simulator's offer button did not send cpiAd once")
    colour = dialog_frame_colour(args.resources)
    store = os.path.join(work, "dialog-store.sqlite3")
    store_set_fresh(store, "firstHowto", 1)
    # the offers taken here stay in a host store of their own, out of the later runs' way
    host_store = os.path.join(work, "dialog-host.sqlite3")
    remove_stores(host_store)
    game = Game(args, work, env, "run3", store=store, host_store=host_store)

    def to_offer(first):
        for step, picture in (("home", SHOP_TAB), ("shop", CAN_SHOP), ("can", OFFER)):
            if step == "shop" and first == "second":
                # the shop checks the offers: the one taken the first time is credited, and said so
                wait_dialog(game, colour, "the credited offer's dialog", before)
                click_design(game, CLOSE_AT)
            target = sim.target(step, picture)
            game.wait_shown("%s on the %s screen" % (picture, step), target)
            before = game.other_windows()
            game.click(target)
        wait_dialog(game, colour, "the offer dialog in the window (%s time)" % first, before)

    try:
        to_offer("first")
        # A tab behind the dialog: the click must not reach it.
        game.click(sim.target("can", HOME_TAB))
        time.sleep(0.5 * SLOWDOWN)
        if not dialog_shown(game, colour):
            raise Failure("a click behind the dialog took it away")
        click_design(game, CLOSE_AT)
        game.wait_shown("the can shop after the dialog's close button", sim.target("can", OFFER))
        if dialog_shown(game, colour):
            raise Failure("the dialog is still drawn after its close button")
        game.click(sim.target("can", HOME_TAB))
        game.wait_shown("the home screen by its tab after the dialog", sim.target("home", HEADER))
        to_offer("second")
        pauses = game.count("host: iconAd@0")
        sent = time.monotonic()
        game.proc.send_signal(signal.SIGTERM)
        status = game.wait_exit("SIGTERM with the dialog up")
        took = time.monotonic() - sent
        if status != 0:
            raise Failure("run 3 ended with status %d after SIGTERM" % status)
        if game.count("host: iconAd@0") != pauses + 1:
            raise Failure("SIGTERM over the dialog did not run the background handler once")
    except Failure:
        game.keep_screenshot()
        raise
    finally:
        game.stop()
    print("run 3: the offer dialog drawn in the window, a click behind it ignored, closed, the game "
          "went on; SIGTERM over it ended the program in %.2f s" % took)


def run_full_disk(args, work, env):
    """Stores that cannot grow past their first pages: the host's store tells so as it opens,
    before anything can draw a dialog; the notice waits for the first screen and is drawn over it,
    and the game goes on."""
    colour = dialog_frame_colour(args.resources)
    store = os.path.join(work, "full-store.sqlite3")
    host_store = os.path.join(work, "full-host.sqlite3")
    remove_stores(store, host_store)
    store_set_fresh(store, "firstHowto", 1)  # no first-run question: a dialog up is the notice
    game = Game(args, work, env, "full-disk", store=store, host_store=host_store,
                file_limit=40 * 1024)
    try:
        wait_dialog(game, colour, "the store's notice over the first screen", game.other_windows())
        if game.proc.poll() is not None:
            raise Failure("the program ended (status %d) with its saves' disk full"
                          % game.proc.returncode)
    except Failure as e:
        game.keep_screenshot()
        if game.proc.poll() is not None:  # a vanished window's X error would hide the reason
            raise Failure("the program ended (status %d) with its saves' disk full: %s"
                          % (game.proc.returncode, game.output().strip()[-300:])) from e
        raise
    finally:
        game.stop()
    print("run 6: a disk too full for the stores: the notice raised as they open is drawn over "
          "the first screen")


# --- run 4: the window on a laptop screen ---


class FrameView:
    """Where the design area lies in a client area of w x h: scaled to fit, centred, black
    bars beside or above and below it."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.scale = min(w / DESIGN_W, h / DESIGN_H)
        self.left = (w - DESIGN_W * self.scale) / 2
        self.top = (h - DESIGN_H * self.scale) / 2

    def pixel(self, point):
        x, y = point
        return (int(round(self.left + self.scale * x)),
                int(round(self.top + self.scale * (DESIGN_H - y))))

    def bars(self):
        """Pixel rectangles (x0, y0, x1, y1) of the bars, a pixel clear of the frame's edge."""
        fl, ft = int(self.left) - 1, int(self.top) - 1
        fr = int(round(self.left + DESIGN_W * self.scale)) + 1
        fb = int(round(self.top + DESIGN_H * self.scale)) + 1
        out = []
        if fl > 0:
            out += [(0, 0, fl, self.h), (fr, 0, self.w, self.h)]
        if ft > 0:
            out += [(0, 0, self.w, ft), (0, fb, self.w, self.h)]
        return out


def box_mean(rgb, width, centre, half):
    cx, cy = centre
    total, count = [0, 0, 0], 0
    for y in range(int(cy - half), int(cy + half) + 1):
        for x in range(int(cx - half), int(cx + half) + 1):
            i = (y * width + x) * 3
            for c in range(3):
                total[c] += rgb[i + c]
            count += 1
    return [t / count for t in total]


def frame_matches(shot, sim, step, pictures):
    """Whether the window's picture shows each of `pictures` where the simulator has it after
    `step`, scaled (mean colours of a small box around each, so resampling does not count).
    Returns the first mismatch as text, or ''."""
    w, h, rgb = shot
    view = FrameView(w, h)
    half_design = BOX_POINTS / 2
    for picture in pictures:
        point = find_item(sim.scenes[step], picture)
        got = box_mean(rgb, w, view.pixel(point), half_design * view.scale)
        want = box_mean(sim.pictures[step], FRAME_W, to_pixel(point), half_design * SCALE)
        if any(abs(a - b) > BOX_TOLERANCE for a, b in zip(got, want)):
            return "%s at %s: window %s, simulator %s" % (
                picture, view.pixel(point), [int(v) for v in got], [int(v) for v in want])
    return ""


def bars_black(shot):
    """'' when every bar pixel (every 4th row and column) is black, else where one is not."""
    w, h, rgb = shot
    for x0, y0, x1, y1 in FrameView(w, h).bars():
        for y in range(max(0, y0), min(h, y1), 4):
            for x in range(max(0, x0), min(w, x1), 4):
                i = (y * w + x) * 3
                if max(rgb[i:i + 3]) > 8:
                    return "bar pixel (%d, %d) is %s" % (x, y, tuple(rgb[i:i + 3]))
    return ""


def wait_frame(game, what, sim, step, pictures, size=None):
    """Waits until the window (at `size`, when given) shows the simulator's `step` scaled."""
    last = ["nothing grabbed"]

    def shown():
        if size and game.geometry()[2:] != size:
            last[0] = "the window is %dx%d" % game.geometry()[2:]
            return False
        shot = game.grab("run4-" + what.replace(" ", "-"))
        last[0] = frame_matches(shot, sim, step, pictures) or bars_black(shot)
        return shot if not last[0] else None

    try:
        return wait_for(what, shown, interval=0.1)
    except Failure as e:
        raise Failure("%s: %s" % (e, last[0]))


def dialog_frame_colour(resources):
    """The colour of the dialog picture at DIALOG_FRAME_SPOT (a 3 x 3 pixel mean)."""
    path = os.path.join(resources, "iphone", DIALOG_PICTURE)
    w, h = (int(v) for v in subprocess.run(["identify", "-format", "%w %h", path], check=True,
                                           capture_output=True, text=True, timeout=TOOL).stdout.split())
    rgb = read_rgb(["convert", path, "-background", "black", "-flatten", "-depth", "8", "rgb:-"], w, h)
    return box_mean(rgb, w, DIALOG_FRAME_SPOT, 1)


def dialog_spot():
    x, y = DIALOG_FRAME_SPOT
    return DIALOG_CENTRE[0] - 132 + x, DIALOG_CENTRE[1] + 124 - y


def dialog_shown(game, colour):
    """Whether the window shows the dialog's frame where the game draws it."""
    w, h, rgb = game.grab("dialog")
    view = FrameView(w, h)
    got = box_mean(rgb, w, view.pixel(dialog_spot()), max(1, view.scale / 2))
    return all(abs(a - b) <= BOX_TOLERANCE for a, b in zip(got, colour))


def wait_dialog(game, colour, what, before):
    """Waits until the dialog is drawn, settled (twice in a row), and no window other than those
    up `before` (a window manager's own) has appeared."""
    streak = [0]

    def settled():
        streak[0] = streak[0] + 1 if dialog_shown(game, colour) else 0
        return streak[0] >= 2

    wait_for(what, settled, interval=0.1)
    if set(game.other_windows()) - set(before):
        raise Failure("%s: another window is up beside the game's" % what)


def click_design(game, point):
    """A click at a design point, wherever the window draws it now."""
    px, py = FrameView(*game.geometry()[2:]).pixel(point)
    game.x(["mousemove", "--window", game.window, str(px), str(py), "click", "1"])


def frame_extents(game):
    """(left, right, top, bottom) of the window manager's decorations."""
    out = subprocess.run(["xprop", "-id", game.window, "_NET_FRAME_EXTENTS"], env=game.env,
                         capture_output=True, text=True, timeout=TOOL).stdout
    if "=" not in out:
        raise Failure("the window manager tells no decorations: %s" % out.strip())
    return tuple(int(v) for v in out.split("=", 1)[1].split(","))


def off_screen(game, server_size):
    """'' when the window, its frame included, is wholly on screen at the largest size of the
    frame's aspect, else what is wrong."""
    x, y, w, h = game.geometry()
    left, right, top, bottom = frame_extents(game)
    fx, fy, fw, fh = x - left, y - top, w + left + right, h + top + bottom
    sw, sh = server_size
    if fx < 0 or fy < 0 or fx + fw > sw or fy + fh > sh:
        return ("the window (frame %dx%d at %d,%d) is not wholly on the %dx%d screen"
                % (fw, fh, fx, fy, sw, sh))
    if w * DESIGN_H != h * DESIGN_W:
        return "the window is %dx%d, not of the frame's aspect" % (w, h)
    if h < sh - top - bottom - 2:
        return "the window is %dx%d: a larger one of the frame's aspect fits" % (w, h)
    return ""


def check_on_screen(game, server_size):
    """Waits for the placement: the window manager frames and places the window, and the program
    then sizes it for the decorations, each a round trip through the X server after the window
    shows."""
    last = [""]

    def placed():
        try:
            last[0] = off_screen(game, server_size)
        except Failure as e:  # not framed yet
            last[0] = str(e)
        return not last[0]

    began = time.monotonic()
    try:
        wait_for("the window placed on the screen", placed, interval=0.1)
    except Failure as e:
        raise Failure("%s: %s" % (e, last[0]))
    x, y, w, h = game.geometry()
    left, right, top, bottom = frame_extents(game)
    return x, y, w, h, left + right, top + bottom, time.monotonic() - began


def window_icon(game):
    """(w, h, [ARGB words]) of the window's first icon, or None."""
    out = subprocess.run(["xprop", "-len", "4194304", "-id", game.window, "-notype", "32c",
                          "_NET_WM_ICON"],
                         env=game.env, capture_output=True, text=True, timeout=2 * TOOL).stdout
    if "=" not in out:
        return None
    words = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    w, h = words[0], words[1]
    return w, h, words[2:2 + w * h]


def check_icon(game, resources):
    icon = window_icon(game)
    if icon is None:
        raise Failure("the window has no icon (_NET_WM_ICON)")
    w, h, words = icon
    path = os.path.join(resources, "icon", "tidemew_%d.png" % w)
    if w != h or not os.path.exists(path):
        raise Failure("the window's icon is %dx%d, not one of the pack's (%s)" % (w, h, path))
    rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True, timeout=2 * TOOL).stdout
    if len(rgba) != w * h * 4 or len(words) != w * h:
        raise Failure("the icon holds %d words, its picture %d bytes" % (len(words), len(rgba)))
    for i, word in enumerate(words):
        r, g, b, a = rgba[i * 4:i * 4 + 4]
        want = (a << 24) | (r << 16) | (g << 8) | b
        if a == 0:
            continue  # the colour of a clear pixel is nobody's business
        if want != word:
            raise Failure("icon pixel %d is %08x, the pack's %08x" % (i, word, want))
    return w


def quit_with_yes(game, run, pauses, colour):
    """Escape on the pier, Yes to the in-window quit question: the program ends with status 0
    after the background handler ran exactly once (`pauses` is its count before)."""
    before = game.other_windows()
    game.key("Escape")
    wait_dialog(game, colour, "the quit question (%s)" % run, before)
    click_design(game, YES_AT)
    status = game.wait_exit("Yes to the quit question (%s)" % run)
    if status != 0:
        raise Failure("%s ended with status %d" % (run, status))
    ran = game.count("host: iconAd@0") - pauses
    if ran != 1:
        raise Failure("%s: the background handler did not run once on Yes (it ran %d times)"
                      % (run, ran))


# --- run 5: the window in English, and the settings switch ---


def box_difference(a, b, centre_a, centre_b, width_a=FRAME_W, width_b=FRAME_W, half=WORD_BOX):
    """The mean difference per colour channel between two pictures' boxes around the centres."""
    total, count = 0, 0
    for dy in range(-half[1], half[1] + 1):
        for dx in range(-half[0], half[0] + 1):
            i = ((centre_a[1] + dy) * width_a + centre_a[0] + dx) * 3
            j = ((centre_b[1] + dy) * width_b + centre_b[0] + dx) * 3
            total += sum(abs(a[i + c] - b[j + c]) for c in range(3))
            count += 3
    return total / count


def nearer(what, got, want, other):
    """'' when `got` (a distance) is near and nearer to `want` than to `other`, else why not."""
    if got(want) <= WORD_NEAR and got(want) < got(other):
        return ""
    return "%s: %.1f from the picture it should show, %.1f from the other language's" % (
        what, got(want), got(other))


def wait_words(game, what, check):
    """Waits until check(window picture) is '' (the window speaks as it should), twice in a row."""
    last, streak = [""], [0]

    def settled():
        last[0] = check(game.screen())
        streak[0] = streak[0] + 1 if not last[0] else 0
        return streak[0] >= 2

    try:
        wait_for(what, settled, interval=0.1)
    except Failure as e:
        raise Failure("%s: %s" % (e, last[0]))


def shows_step(sim, step, other, other_step, picture, other_picture, word=(0, 0)):
    """A check that the window shows the simulator's `step` at `picture` (a button with a word
    `word` pixels from its centre), nearer to it than to the `other` simulator's `other_step` at
    `other_picture`."""
    shift = lambda p: (p[0] + word[0], p[1] + word[1])
    at = shift(to_pixel(find_item(sim.scenes[step], picture)))
    other_at = shift(to_pixel(find_item(other.scenes[other_step], other_picture)))

    def check(rgb):
        got = lambda p: box_difference(rgb, p[0], at, p[1])
        return nearer(picture, got, (sim.pictures[step], at),
                      (other.pictures[other_step], other_at))

    return check


def pack_picture(resources, name):
    """(w, h, rgb) of a picture of the frame's folder, flattened on black."""
    path = os.path.join(resources, "ipad", name)
    w, h = (int(v) for v in subprocess.run(["identify", "-format", "%w %h", path], check=True,
                                           capture_output=True, text=True,
                                           timeout=TOOL).stdout.split())
    return w, h, read_rgb(["convert", path, "-background", "black", "-flatten", "-depth", "8",
                           "rgb:-"], w, h)


def question_buttons(resources, language):
    """A check that the quit question's Yes and No are the pack's pictures of `language`."""
    other = "ja" if language == "en" else "en"
    name = lambda button, code: "common_btn_%s_off%s.png" % (button, "_en" if code == "en" else "")
    pictures = {(button, code): pack_picture(resources, name(button, code))
                for button in ("yes", "no") for code in (language, other)}

    def check(rgb):
        for button, point in (("yes", YES_AT), ("no", NO_AT)):
            at = to_pixel(point)
            got = lambda p: box_difference(rgb, p[2], at, (p[0] // 2, p[1] // 2), FRAME_W, p[0])
            why = nearer(name(button, language), got, pictures[button, language],
                         pictures[button, other])
            if why:
                return why
        return ""

    return check


def run_fifth(args, work, env, english, chinese):
    """`--language en` shows English, in the game's screens and in the host's dialog; the settings
    switch turns the running window to Chinese."""
    store = os.path.join(work, "english-store.sqlite3")
    store_set_fresh(store, "firstHowto", 1)
    host_store = os.path.join(work, "english-host.sqlite3")
    remove_stores(host_store)
    colour = dialog_frame_colour(args.resources)
    game = Game(args, work, env, "run5", store=store, host_store=host_store,
                extra=["--language", "en"])
    try:
        home_tab = english.target("en-home", SETTINGS_TAB % "en")
        game.wait_shown("the English home screen", home_tab)
        wait_words(game, "the home screen's tabs in English",
                   shows_step(english, "en-home", chinese, "home", SETTINGS_TAB % "en",
                              SETTINGS_TAB % "ja", TAB_WORD))
        if store_value(store, "languageStr") != "en":
            raise Failure("--language en left languageStr %r" % store_value(store, "languageStr"))
        before = game.other_windows()
        game.key("Escape")
        wait_dialog(game, colour, "the quit question in English", before)
        wait_words(game, "the quit question's buttons in English",
                   question_buttons(args.resources, "en"))
        click_design(game, NO_AT)
        game.wait_shown("the home screen after No", home_tab)
        game.click(home_tab)
        switch = english.target("en-settings", LANGUAGE_SWITCH % "en")
        game.wait_shown("the English settings screen", switch)
        wait_words(game, "the settings screen in English",
                   shows_step(english, "en-settings", english, "en-switched",
                              LANGUAGE_SWITCH % "en", LANGUAGE_SWITCH % "ja"))
        game.click(switch)
        wait_for("the switch to store Chinese", lambda: store_value(store, "languageStr") == "ja")
        wait_words(game, "the settings screen in Chinese after the switch",
                   shows_step(english, "en-switched", english, "en-settings",
                              LANGUAGE_SWITCH % "ja", LANGUAGE_SWITCH % "en"))
        game.key("Escape")  # back to the home screen, whose Back asks to quit
        game.wait_shown("the Chinese home screen", chinese.target("home", SETTINGS_TAB % "ja"))
        before = game.other_windows()
        game.key("Escape")
        wait_dialog(game, colour, "the quit question after the switch", before)
        wait_words(game, "the quit question's buttons in Chinese after the switch",
                   question_buttons(args.resources, "ja"))
        game.proc.send_signal(signal.SIGTERM)
        status = game.wait_exit("SIGTERM")
        if status != 0:
            raise Failure("run 5 ended with status %d after SIGTERM" % status)
    except Failure:
        game.keep_screenshot()
        raise
    finally:
        game.stop()
    print("run 5: --language en showed the English home and settings screens and an English quit "
          "question; the settings switch turned the window Chinese, the quit question too")


def run_fourth(args, work, env, sim):
    """A 1366 x 768 screen with a window manager: placement, icon, resizing, full screen, the
    quit question."""
    store = os.path.join(work, "laptop-store.sqlite3")
    store_set_fresh(store, "firstHowto", 1)
    started = int(time.time())
    game = Game(args, work, env, "run4", store=store, size=None)
    try:
        x, y, w, h, dw, dh, placing = check_on_screen(game, (LAPTOP_W, LAPTOP_H))
        icon = check_icon(game, args.resources)
        home = ("home", [HEADER, SHOP_TAB])
        wait_frame(game, "the home screen at the opening size", sim, *home)
        for width, height, shape in RESIZES:
            game.x(["windowsize", game.window, str(width), str(height)])
            wait_frame(game, "the home screen %s" % shape, sim, *home, size=(width, height))
        # The tabs answer where they are drawn now.
        view = FrameView(*game.geometry()[2:])
        (px, py) = view.pixel(find_item(sim.scenes["home"], SHOP_TAB))
        game.x(["mousemove", "--window", game.window, str(px), str(py), "click", "1"])
        wait_frame(game, "the shop after a click in the resized window", sim, "shop",
                   SHOP_PICTURES)
        before = game.geometry()
        game.key("F11")
        wait_frame(game, "the shop in full screen", sim, "shop", SHOP_PICTURES,
                   size=(LAPTOP_W, LAPTOP_H))
        game.key("F11")
        wait_frame(game, "the shop back in its window", sim, "shop", SHOP_PICTURES,
                   size=before[2:])
        game.key("Escape")
        wait_frame(game, "the home screen after Back", sim, *home)
        pauses = game.count("host: iconAd@0")
        colour = dialog_frame_colour(args.resources)
        before = game.other_windows()
        game.key("Escape")
        wait_dialog(game, colour, "the quit question in the resized window", before)
        click_design(game, NO_AT)
        wait_frame(game, "the home screen after No", sim, *home)
        if game.proc.poll() is not None:
            raise Failure("No ended the game (status %d)" % game.proc.returncode)
        if game.count("host: iconAd@0") != pauses:
            raise Failure("No ran the background handler")
        quit_with_yes(game, "run 4", pauses, colour)
    except Failure:
        game.keep_screenshot()
        raise
    finally:
        game.stop()
    ended = int(time.time())
    check_store(store, "localPauseTimeNum", lambda v: started <= v <= ended,
                "the pause time of the exit, within %d..%d" % (started, ended))
    print("run 4: %dx%d at %d,%d (decorations %d+%d, placed in %.2f s) on %dx%d; icon %dpx; "
          "resized %s; F11; quit question No then Yes"
          % (w, h, x, y, dw, dh, placing, LAPTOP_W, LAPTOP_H, icon,
             ", ".join("%dx%d" % r[:2] for r in RESIZES)))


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
    parser.add_argument("--resources", required=True, help="the pack the game runs on")
    parser.add_argument("--keep", help="folder for the stores, screenshots and program output")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import", "convert", "identify", "xwininfo", "xprop",
                 "openbox"):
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
        print("run 1: prompt, fish, preset, OK by mouse; Escape and Yes ended the game; store checked")
        run_second(args, work, env, sim)
        dialog_sim = SimView(args.sim, work, env, DIALOG_STEPS, DIALOG_PRELUDE, "dialog-sim")
        run_third(args, work, env, dialog_sim)
        english_sim = SimView(args.sim, work, env, ENGLISH_STEPS, ENGLISH_PRELUDE, "english-sim",
                              ["--language", "en"])
        run_fifth(args, work, env, english_sim, dialog_sim)
        run_full_disk(args, work, env)
        server.stop()
        server = XServer(work, (LAPTOP_W, LAPTOP_H), "xvfb-laptop")
        env["DISPLAY"] = server.display
        server.start_window_manager(env)
        run_fourth(args, work, env, dialog_sim)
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
