#!/usr/bin/env python3
"""Kills the simulator with SIGKILL at random moments of a scripted session and checks the store
after every kill: it opens, passes SQLite's integrity check, and holds every value the session
had set before the kill.

The session collects full catch grids over and over (each batch commits coins, counts, records
and the slot text) and writes a marker key after each round. What the session had set is read
from its own `dump store` lines that were printed before the kill: marker keys must then hold
exactly their value, and the counters that the session only ever raises (coins, the fish counts
and records) must hold at least the value seen. Then the game itself must start on the store
without moving it aside.

  crash_safety.py --sim build/tidemew-sim --kills 4           (make test)
  crash_safety.py --sim build/tidemew-sim --kills 300         (make soak)
"""
import argparse
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

START = 1767268800
ROW_Y = (218, 186, 154)  # the three rows of the catch grid in a 320 x 480 frame
GROWING = re.compile(r"coinNum|totalFishNum|fish_have_\d+|fish_total_\d+|fish_fished_\d+")
MARKER = re.compile(r"rel_round_\d+")


def full_grid(round_no):
    # 25 fish of the first rows of the table, every slot taken, orders 1-25.
    return "+".join(f"{(round_no + i) % 9}={i + 1}" for i in range(25))


def session(rounds):
    lines = ["store firstHowto 1", f"store localTimeNum {START}",
             f"store-text fishInfoStr {full_grid(0)}"]
    for r in range(1, rounds + 1):
        lines += [f"store-text fishInfoStr {full_grid(r)}", "restart", "wait 2.5"]
        lines += [f"swipe 1 {y} 319 {y} 30" for y in ROW_Y]
        lines += ["wait 1.5", f"store rel_round_{r} {r}", "dump store"]
    return "\n".join(lines) + "\n"


class Run:
    """One simulator process on the session, with the dump lines it printed so far."""

    def __init__(self, sim, store, host, script):
        self.facts = {}
        self.proc = subprocess.Popen(
            [sim, "--store", store, "--host-store", host, "-"], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.proc.stdin.write(script.encode())
        self.proc.stdin.close()

    def _read(self):
        for raw in self.proc.stdout:
            if not raw.endswith(b"\n"):
                break  # cut by the kill: not a whole line
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if line.startswith("dump: ") and "=" in line:
                key, value = line[6:].split("=", 1)
                self.facts[key] = value

    def kill_after(self, seconds):
        try:
            self.proc.wait(timeout=seconds)
            killed = False
        except subprocess.TimeoutExpired:
            os.kill(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
            killed = True
        self.reader.join(timeout=10)
        return killed


def stored_values(store):
    con = sqlite3.connect(store)
    try:
        check = con.execute("PRAGMA integrity_check").fetchall()
        # A kill before the first commit leaves no table (or no file): nothing was saved yet.
        has_table = con.execute(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'").fetchall()
        rows = con.execute("SELECT key, ivalue, tvalue FROM kv").fetchall() if has_table else []
    finally:
        con.close()
    values = {k: (t if t is not None else str(i)) for k, i, t in rows}
    return check, values


def compare(facts, values):
    faults = []
    for key, seen in sorted(facts.items()):
        have = values.get(key)
        if have is None:
            faults.append(f"{key} was {seen} before the kill and is gone")
        elif MARKER.fullmatch(key) and have != seen:
            faults.append(f"{key} was {seen} before the kill and is {have}")
        elif GROWING.fullmatch(key) and int(have) < int(seen):
            faults.append(f"{key} was {seen} before the kill and fell to {have}")
    return faults


def game_starts(sim, store, host):
    out = subprocess.run([sim, "--store", store, "--host-store", host, "-"],
                         input=b"wait 3\ndump store\n", capture_output=True, timeout=300)
    text = out.stdout.decode("utf-8", "replace")
    if out.returncode != 0:
        return f"the game exits with {out.returncode}: {text[-400:]}"
    if "moved it to" in text or "cannot open" in text or "values are kept in memory" in text:
        return "the game did not use the store: " + text[:400]
    return ""


def one_kill(sim, rounds, when, folder):
    store, host = os.path.join(folder, "store.sqlite3"), os.path.join(folder, "host.sqlite3")
    run = Run(sim, store, host, session(rounds))
    run.kill_after(when)
    check, values = stored_values(store)
    faults = [] if check == [("ok",)] else [f"integrity check: {check}"]
    faults += compare(run.facts, values)
    if not faults:
        why = game_starts(sim, store, host)
        if why:
            faults.append(why)
    return faults, sum(1 for k in run.facts if MARKER.fullmatch(k))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sim", required=True)
    ap.add_argument("--kills", type=int, default=4)
    ap.add_argument("--rounds", type=int, default=12)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rnd = random.Random(args.seed)
    with tempfile.TemporaryDirectory() as folder:
        began = time.monotonic()
        run = Run(args.sim, os.path.join(folder, "s"), os.path.join(folder, "h"),
                  session(args.rounds))
        run.kill_after(600)
        length = time.monotonic() - began  # how long the session takes when left alone
    failures = 0
    for k in range(args.kills):
        when = rnd.uniform(0.02, length)
        with tempfile.TemporaryDirectory() as folder:
            faults, rounds_seen = one_kill(args.sim, args.rounds, when, folder)
        for f in faults:
            print(f"kill {k + 1} at {when:.2f} s: {f}")
        failures += bool(faults)
        if args.kills <= 20 or (k + 1) % 50 == 0:
            print(f"kill {k + 1}/{args.kills} at {when:.2f} s of {length:.2f}: "
                  f"{rounds_seen} rounds confirmed, {'FAULT' if faults else 'ok'}")
    print(f"crash safety: {args.kills - failures} of {args.kills} kills left a sound store")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
