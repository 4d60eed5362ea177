#!/usr/bin/env python3
"""Kills `tidemew --import-save` and `tidemew --export-save` before system calls of theirs
(strace's fault injection: the process gets SIGKILL as it enters the N-th call of a kind) and
checks that only whole saves are left.

  import   after every kill and the next start of the game, the save is the old one whole or
           the new one whole (the game's keys as `dump store` prints them and the host's cans
           and achievements), never one of each, and there is a store
  export   after every kill the save is untouched and the file is absent or a whole save

Every link, rename, unlink, write, fsync and fdatasync is hit; the pwrite64 calls (the pages of
SQLite's commits) are sampled, every one with --all.

  transfer_kills.py --game build/tidemew --sim build/tidemew-sim [--all] [import] [export]
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

KINDS = ["link", "rename", "unlink", "write", "fsync", "fdatasync", "pwrite64"]
SAMPLED = {"pwrite64": 5}  # every fifth in make test


def make_save(sim, folder, coins, cans, achievement):
    lines = [f"store coinNum {coins}", "store firstHowto 1", "wait 1"]
    subprocess.run([sim, "--points", str(cans), "--frame", "320x480",
                    "--store", os.path.join(folder, "store.sqlite3"),
                    "--host-store", os.path.join(folder, "host.sqlite3"), "-"],
                   input="\n".join(lines) + "\n", text=True, capture_output=True, check=True)
    if achievement:  # as the host records a reported one
        con = sqlite3.connect(os.path.join(folder, "host.sqlite3"))
        con.execute("INSERT INTO achievements(name, percent, shown) VALUES (?, 100, 1)",
                    (achievement,))
        con.commit()
        con.close()


def state(sim, folder):
    """The save as the next start of the game sees it."""
    out = subprocess.run([sim, "--frame", "320x480",
                          "--store", os.path.join(folder, "store.sqlite3"),
                          "--host-store", os.path.join(folder, "host.sqlite3"), "-"],
                         input="dump store\n", text=True, capture_output=True, timeout=120)
    keys = tuple(l for l in out.stdout.splitlines() if l.startswith("dump: "))
    con = sqlite3.connect(os.path.join(folder, "host.sqlite3"))
    try:
        cans = con.execute("SELECT value FROM state WHERE name = 'balance'").fetchall()
        achievements = con.execute("SELECT name FROM achievements ORDER BY name").fetchall()
    finally:
        con.close()
    return keys, tuple(cans), tuple(achievements)


def command(game, folder, args):
    return [game, "--store", os.path.join(folder, "store.sqlite3"),
            "--host-store", os.path.join(folder, "host.sqlite3")] + args


def counts(game, folder, args):
    log = os.path.join(folder, "..", "trace.log")
    subprocess.run(["strace", "-f", "-qq", "-o", log, "-e", "trace=" + ",".join(KINDS)]
                   + command(game, folder, args), capture_output=True, check=True, env=TRACED_ENV)
    seen = {k: 0 for k in KINDS}
    with open(log) as f:
        for line in f:
            name = line.split(None, 1)[1].split("(", 1)[0] if " " in line else ""
            if name in seen:
                seen[name] += 1
    return seen


def points(seen, everything):
    for kind, n in seen.items():
        step = 1 if everything else SAMPLED.get(kind, 1)
        chosen = set(range(1, n + 1, step)) | ({n} if n else set())
        for when in sorted(chosen):
            yield kind, when


# LeakSanitizer cannot run under a tracer; the sanitizer build is checked for leaks elsewhere.
TRACED_ENV = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")


def killed(game, folder, args, kind, when):
    out = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e",
                          f"inject={kind}:signal=KILL:when={when}"] + command(game, folder, args),
                         capture_output=True, text=True, timeout=120, env=TRACED_ENV)
    return out.returncode


def sweep_import(game, sim, everything):
    faults, runs = [], 0
    with tempfile.TemporaryDirectory() as top:
        old, new = os.path.join(top, "old"), os.path.join(top, "new")
        os.mkdir(old)
        os.mkdir(new)
        make_save(sim, old, 5, 7, "")
        make_save(sim, new, 34, 12, "GotFishes1")
        save = os.path.join(top, "new.json")
        subprocess.run(command(game, new, ["--export-save", save]), check=True,
                       capture_output=True)
        args = ["--import-save", save]

        def copy(name):
            target = os.path.join(top, name)
            shutil.copytree(old, target)
            return target

        before = state(sim, copy("ref-old"))
        clean = copy("ref-new")
        subprocess.run(command(game, clean, args), check=True, capture_output=True)
        after = state(sim, clean)
        if before == after:
            return ["the import changed nothing"], 0
        seen = counts(game, copy("count"), args)
        missing = [k for k in KINDS if seen[k] == 0]
        if missing:
            faults.append(f"the import makes no {', '.join(missing)} call")

        def one(point):
            kind, when = point
            folder = copy(f"kill-{kind}-{when}")
            rc = killed(game, folder, args, kind, when)
            had_store = os.path.exists(os.path.join(folder, "store.sqlite3")) or os.path.exists(
                os.path.join(folder, "store.sqlite3.import-pending"))
            now = state(sim, folder)
            shutil.rmtree(folder)
            if not had_store:
                return f"killed before {kind} #{when}: no store is left"
            if now not in (before, after):
                return f"killed before {kind} #{when} (exit {rc}): a mixed save: {now}"
            return ""

        chosen = list(points(seen, everything))
        with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
            faults += [f for f in pool.map(one, chosen) if f]
        runs = len(chosen)
    print(f"import: {runs} kills over {', '.join(f'{k} {n}' for k, n in seen.items())}")
    return faults


def sweep_export(game, sim, everything):
    faults = []
    with tempfile.TemporaryDirectory() as top:
        old = os.path.join(top, "old")
        os.mkdir(old)
        make_save(sim, old, 5, 7, "GotFishes1")
        files = sorted(os.listdir(old))
        sums = {f: open(os.path.join(old, f), "rb").read() for f in files}
        seen = counts(game, old, ["--export-save", os.path.join(top, "count.json")])
        chosen = list(points(seen, everything))

        def one(point):
            kind, when = point
            target = os.path.join(top, f"out-{kind}-{when}.json")
            killed(game, old, ["--export-save", target], kind, when)
            if os.path.exists(target):
                try:
                    doc = json.load(open(target))
                    if "checksum" not in doc or "store" not in doc:
                        return f"killed before {kind} #{when}: a partial file"
                except ValueError:
                    return f"killed before {kind} #{when}: a partial file"
            return ""

        # One at a time: they all read the same save.
        faults += [f for f in map(one, chosen) if f]
        for f in files:
            if open(os.path.join(old, f), "rb").read() != sums[f]:
                faults.append(f"an export changed {f}")
    print(f"export: {len(chosen)} kills over {', '.join(f'{k} {n}' for k, n in seen.items())}")
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--sim", required=True)
    ap.add_argument("--all", action="store_true", help="every call, not a sample")
    ap.add_argument("sweeps", nargs="*", default=["import", "export"])
    args = ap.parse_args()
    if shutil.which("strace") is None:
        print("strace is missing (scripts/packages/reliability.txt installs it)")
        return 1
    failed = 0
    for name in args.sweeps:
        faults = {"import": sweep_import, "export": sweep_export}[name](args.game, args.sim,
                                                                       args.all)
        for f in faults:
            print(f"{name}: {f}")
        print(f"{name}: {'FAULT' if faults else 'ok'}")
        failed += bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
