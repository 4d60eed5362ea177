#!/usr/bin/env python3
"""The game's store against other processes, through the real simulator:

  batch-kill   the process ends (SIGKILL) right after each set of one step in turn (a collection
               batch, a batch that earns an achievement, the first launch), through the test seam
               TIDEMEW_TEST_STORE_SETS=N; every time the store must hold the whole step or none
               of it, never a part
  two-games    a second game on a store that a running game holds ends with "error:" and leaves
               the store alone; once the first is killed with SIGKILL the lock is gone
  write-lock   another program holds the store's write lock while a batch is collected: the game
               goes on (no freeze), and once the lock is released the batch is written whole
  full-disk    writes fail (a file-size limit): the game plays on, says once that the disk is
               full and that it keeps trying, moves nothing aside, writes everything once space
               is back and says once that saving works again
  full-tmpfs   the same on a disk that is really full (a small tmpfs, where one can be mounted)
  refused-paths  a store path that is a folder, a FIFO or a link to a device, a link or a folder
               planted at the lock's name: the game does not run and changes nothing

  store_processes.py --sim build/tidemew-sim [CONCERN ...]
"""
import argparse
import concurrent.futures
import os
import resource
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading

START = 1767268800
ROW_Y = (218, 186, 154)  # the three rows of the catch grid in a 320 x 480 frame
GRID = "+".join(f"{i % 9}={i + 1}" for i in range(25))  # 25 fish, every slot taken
TIMEOUT = 60  # seconds: far above a healthy run, far below a run that freezes on a lock


def prelude():
    return ["store firstHowto 1", f"store localTimeNum {START}",
            f"store-text fishInfoStr {GRID}", "wait 2.5"]


def collect():
    return [f"swipe 1 {y} 319 {y} 30" for y in ROW_Y] + ["wait 1.5"]


def sim_run(sim, folder, lines, env=None, check=True):
    args = [sim, "--frame", "320x480", "--store", os.path.join(folder, "store.sqlite3"),
            "--host-store", os.path.join(folder, "host.sqlite3"), "-"]
    full_env = dict(os.environ, **(env or {}))
    return subprocess.run(args, input="\n".join(lines) + "\n", capture_output=True, text=True,
                          env=full_env, timeout=TIMEOUT, check=check)


def stored(folder):
    path = os.path.join(folder, "store.sqlite3")
    if not os.path.exists(path):
        return {}
    try:
        rows = read_rows(path)
    except sqlite3.OperationalError:
        # On a full disk even a reader cannot make its shared-memory file: read the file alone
        # (nothing can have reached a write-ahead log there either).
        rows = read_rows(f"file:{path}?immutable=1")
    return {k: (t if t is not None else str(i)) for k, i, t in rows}


def read_rows(name):
    con = sqlite3.connect(name, uri=name.startswith("file:"))
    try:
        if not con.execute("SELECT 1 FROM sqlite_master WHERE name = 'kv'").fetchall():
            return []  # killed before the first commit made the table
        return con.execute("SELECT key, ivalue, tvalue FROM kv").fetchall()
    finally:
        con.close()


def traced_sets(sim, lines):
    """Every set the run makes, as (number, key), counted over the whole process."""
    with tempfile.TemporaryDirectory() as folder:
        out = sim_run(sim, folder, lines, {"TIDEMEW_TEST_STORE_SETS": "trace"})
    sets = []
    for line in out.stderr.splitlines():
        if line.startswith("store set "):
            number, key = line[len("store set "):].split(": ", 1)
            sets.append((int(number), key))
    return sets


def batch_step(sets):
    """A collection batch: from its first fish record to the last key the step writes."""
    first = next(n for n, k in sets if k.startswith("fish_"))
    last = max(n for n, k in sets if k in ("fishInfoStr", "himonoInfoStr") or k.startswith("achievement"))
    return [n for n, _ in sets if first <= n <= last]


def whole_run(sets):
    return [n for n, _ in sets]


def reference(sim, lines):
    with tempfile.TemporaryDirectory() as folder:
        sim_run(sim, folder, lines)
        return stored(folder)


def killed_at(sim, lines, n):
    with tempfile.TemporaryDirectory() as folder:
        out = sim_run(sim, folder, lines, {"TIDEMEW_TEST_STORE_SETS": str(n)}, check=False)
        if out.returncode != -signal.SIGKILL:
            return None, f"not killed (exit {out.returncode})"
        return stored(folder), ""


# One step each: the process is killed after each of its sets in turn, and the store must then
# hold the state before the step or after it, never a part. (name, what runs before, the step,
# which sets are the step's, the least number of sets it must make)
STEPS = [
    ("batch", prelude(), collect(), batch_step, 25),
    # 90 fish caught before: the batch of 25 earns the 100-fish achievement in the same step.
    ("achievement batch", ["store totalFishNum 90"] + prelude(), collect(), batch_step, 26),
    # A fresh store: the launch writes the first keys (the how-to prompt, the heart totals).
    ("first launch", [], ["wait 1"], whole_run, 5),
]


def batch_kill(sim):
    faults = []
    for name, before, step, select, least in STEPS:
        sets = traced_sets(sim, before + step)
        numbers, keys = select(sets), dict(sets)
        none = reference(sim, before) if before else {}
        whole = reference(sim, before + step)
        if none == whole or len(numbers) < least:
            faults.append(f"{name}: the step did not happen ({len(numbers)} sets)")
            continue
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = pool.map(lambda n: killed_at(sim, before + step, n), numbers)
            for n, (values, why) in zip(numbers, results):
                if why:
                    faults.append(f"{name}: set {n} ({keys[n]}): {why}")
                elif values != none and values != whole:
                    part = sorted(k for k in set(values) | set(whole)
                                  if values.get(k) != none.get(k))
                    faults.append(f"{name}: killed after set {n} ({keys[n]}): part of the step "
                                  f"was saved: {', '.join(part[:6])}")
        print(f"batch-kill: {name}: {len(numbers)} kills, one after each set of the step")
    return faults


def two_games(sim):
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        args = [sim, "--frame", "320x480", "--store", os.path.join(folder, "store.sqlite3"),
                "--host-store", os.path.join(folder, "host.sqlite3"), "-"]
        first = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        first.stdin.write("\n".join(prelude()) + "\ndump store\n")
        first.stdin.flush()
        while not (first.stdout.readline() or "dump: ").startswith("dump: "):
            pass  # the first game runs on the store from here on
        before = stored(folder)
        for script in (["wait 1", "store coinNum 999"], ["store coinNum 999", "wait 1"]):
            second = sim_run(sim, folder, script, check=False)
            errors = [l for l in second.stdout.splitlines() if l.startswith("error: ")]
            if second.returncode != 2 or not errors or "in use" not in errors[0]:
                faults.append(f"a second game ran on a held store ({script[0]}): "
                              f"exit {second.returncode}, {second.stdout[-300:]}")
        if stored(folder) != before:
            faults.append("the second game changed the store")
        first.kill()
        first.wait()
        third = sim_run(sim, folder, ["wait 1", "dump store"], check=False)
        if third.returncode != 0:
            faults.append(f"after kill -9 the store stays locked: {third.stdout[-300:]}")
    return faults


def write_lock(sim):
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        sim_run(sim, folder, prelude())  # the save, with its table
        other = sqlite3.connect(os.path.join(folder, "store.sqlite3"), isolation_level=None,
                                check_same_thread=False)
        other.execute("BEGIN IMMEDIATE")  # another program's write transaction
        args = [sim, "--frame", "320x480", "--store", os.path.join(folder, "store.sqlite3"),
                "--host-store", os.path.join(folder, "host.sqlite3"), "-"]
        game = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        timer = threading.Timer(TIMEOUT, game.kill)
        timer.start()
        game.stdin.write("\n".join(["wait 2.5"] + collect() + ["dump store"]) + "\n")
        game.stdin.flush()
        shown = {}
        for line in game.stdout:
            if line.startswith("dump: "):
                key, _, value = line[6:].rstrip("\n").partition("=")
                shown[key] = value
                if key == "totalFishNum":
                    break
        other.execute("ROLLBACK")
        other.close()
        game.stdin.write("background\n")  # the app leaves: the store is made durable
        game.stdin.close()
        game.wait()
        timer.cancel()
        if game.returncode != 0:
            return [f"the game did not finish under the lock (exit {game.returncode})"]
        values = stored(folder)
        if shown.get("totalFishNum") != "25":
            faults.append(f"the batch was not collected under the lock: {shown}")
        for key in ("coinNum", "totalFishNum", "fishInfoStr", "fish_have_0"):
            if values.get(key) != shown.get(key):
                faults.append(f"{key} is {values.get(key)} in the file, {shown.get(key)} shown")
    return faults


def play_on_full_disk(sim, folder, free, preexec=None):
    """The game on a save it cannot write: it plays on, says once that nothing is saved, moves
    nothing aside, and once `free(game)` makes room, the app leaving writes what was kept."""
    faults = []
    before = stored(folder)
    args = [sim, "--frame", "320x480", "--store", os.path.join(folder, "store.sqlite3"),
            "--host-store", os.path.join(folder, "host.sqlite3"), "-"]
    game = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, preexec_fn=preexec)
    game.stdin.write("\n".join(["wait 2.5"] + collect() + ["dump store"]) + "\n")
    game.stdin.flush()
    lines, shown = [], {}
    for line in game.stdout:
        lines.append(line.rstrip("\n"))
        if line.startswith("dump: "):
            key, _, value = line[6:].rstrip("\n").partition("=")
            shown[key] = value
            if key == "totalFishNum":
                break
    if stored(folder) != before:
        faults.append("a write got through")
    free(game)
    game.stdin.write("background\n")
    game.stdin.close()
    lines += game.stdout.read().splitlines()
    game.wait(timeout=TIMEOUT)
    if game.returncode != 0:
        return [f"the game did not play on (exit {game.returncode})"]
    told = [l for l in lines if l.startswith("dialog: ") and "不会被保存" in l]
    if len(told) != 1:
        faults.append(f"the player was told {len(told)} times that nothing is saved")
    elif "磁盘已满" not in told[0] or "继续尝试" not in told[0]:
        faults.append(f"the notice does not say the disk is full and that saving goes on: {told[0]}")
    again = [l for l in lines if l.startswith("dialog: ") and "又可以写入了" in l]
    if len(again) != 1:
        faults.append(f"the player was told {len(again)} times that saving works again")
    if any(".corrupt-" in name for name in os.listdir(folder)):
        faults.append("the save was moved aside")
    values = stored(folder)
    for key in ("coinNum", "totalFishNum", "fishInfoStr", "fish_have_0"):
        if values.get(key) != shown.get(key):
            faults.append(f"{key} is {values.get(key)} in the file, {shown.get(key)} shown")
    return faults


def full_disk(sim):
    """A file-size limit: a write past it fails (the game ignores SIGXFSZ)."""
    unlimited = (resource.RLIM_INFINITY, resource.RLIM_INFINITY)
    with tempfile.TemporaryDirectory() as folder:
        sim_run(sim, folder, prelude())
        return play_on_full_disk(
            sim, folder, lambda game: resource.prlimit(game.pid, resource.RLIMIT_FSIZE, unlimited),
            lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (1, resource.RLIM_INFINITY)))


def full_tmpfs(sim):
    """A disk really full: a small tmpfs in a private mount namespace, filled to the last byte."""
    if os.environ.get("TIDEMEW_IN_MOUNT_NAMESPACE") != "1":
        return in_mount_namespace(sim)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", folder], check=True)
        try:
            sim_run(sim, folder, prelude())
            filler = os.path.join(folder, "filler")
            fill(filler)
            return play_on_full_disk(sim, folder, lambda game: os.remove(filler))
        finally:
            subprocess.run(["umount", folder], check=False)


def fill(path):
    with open(path, "wb", buffering=0) as out:
        try:
            while True:
                out.write(b"\0" * 4096)
        except OSError:
            pass
        try:
            while True:
                out.write(b"\0")
        except OSError:
            pass


def in_mount_namespace(sim):
    if subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
        print("full-tmpfs: skipped: no private mount namespace can be made here (it needs "
              "CAP_SYS_ADMIN); full-disk covers the same with a file-size limit")
        return []
    env = dict(os.environ, TIDEMEW_IN_MOUNT_NAMESPACE="1")
    out = subprocess.run(["unshare", "-m", sys.executable, os.path.abspath(__file__), "--sim",
                          os.path.abspath(sim), "full-tmpfs"], env=env, capture_output=True,
                         text=True, timeout=TIMEOUT * 2)
    faults = [l[len("full-tmpfs: "):] for l in out.stdout.splitlines()
              if l.startswith("full-tmpfs: ") and l not in ("full-tmpfs: ok", "full-tmpfs: FAULT")]
    if out.returncode != 0 and not faults:
        faults.append(f"the run in its own mount namespace failed: {out.stderr[-300:]}")
    return faults


def refused_paths(sim):
    """A store path that is not a regular file, or a lock that cannot be taken: the simulator
    ends with one "error:" line and nothing in the folder is renamed, written or made."""
    cases = {
        "a folder": lambda d, s: os.makedirs(os.path.join(s, "inside")),
        "a FIFO": lambda d, s: os.mkfifo(s),
        "a link to a device": lambda d, s: os.symlink("/dev/null", s),
        "a link planted at the lock": lambda d, s: os.symlink(os.path.join(d, "elsewhere"),
                                                              s + ".lock"),
        "a folder at the lock": lambda d, s: os.mkdir(s + ".lock"),
    }
    faults = []
    for what, plant in cases.items():
        with tempfile.TemporaryDirectory() as folder:
            plant(folder, os.path.join(folder, "store.sqlite3"))
            before = sorted(os.listdir(folder))
            out = sim_run(sim, folder, ["wait 1", "store coinNum 5", "dump store"], check=False)
            errors = [l for l in out.stdout.splitlines() if l.startswith("error: ")]
            if out.returncode != 2 or len(errors) != 1:
                faults.append(f"{what}: the game ran (exit {out.returncode}): {out.stdout[-200:]}")
            after = sorted(f for f in os.listdir(folder) if not f.startswith("host.sqlite3"))
            if after != before:
                faults.append(f"{what}: the folder changed: {before} -> {after}")
    return faults


CONCERNS = {"batch-kill": batch_kill, "two-games": two_games, "write-lock": write_lock,
            "full-disk": full_disk, "full-tmpfs": full_tmpfs, "refused-paths": refused_paths}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sim", required=True)
    ap.add_argument("concerns", nargs="*", default=list(CONCERNS))
    args = ap.parse_args()
    failed = 0
    for name in args.concerns:
        faults = CONCERNS[name](args.sim)
        for f in faults:
            print(f"{name}: {f}")
        print(f"{name}: {'FAULT' if faults else 'ok'}")
        failed += bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
