#!/usr/bin/env python3
"""Runs our scenario files through tidemew-sim and checks what their comment lines expect.

Usage: run_case.py --sim PATH [--keep DIR] CASE.sim [CASE.sim ...]

Comment lines of a case (the whole file is the script, with `dump store` appended):
  #args: ARGS      extra simulator arguments (shell words); --store and --host-store are added
  #> LINE          LINE is an output line, after the one matched by the previous #> / #>~
  #>~ REGEX        an output line matches REGEX (re.search), in the same order
  #! TEXT          no output line contains TEXT
  #= KEY=VALUE     the store holds VALUE under KEY at the end (missing reads as 0 or empty)
  #py EXPR         EXPR is true; names: store, S(key), lines, count(text), count_re(regex),
                   fish() (occupied slots of fishInfoStr), slots() (its entries)
  #exit N          the expected exit status (default 0)
"""
import builtins
import os
import re
import shlex
import subprocess
import sys
import tempfile

DUMP_LINE = re.compile(r"^dump: ([^ =]+)=(.*)$")


class Case:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.args, self.ordered, self.absent, self.keys, self.exprs = [], [], [], [], []
        self.exit = 0
        self.script = []
        with open(path, encoding="utf-8") as f:
            for line in f.read().splitlines():
                self._take(line)

    def _take(self, line):
        directives = [
            ("#args:", lambda v: self.args.extend(shlex.split(v))),
            ("#>~ ", lambda v: self.ordered.append((True, v))),
            ("#> ", lambda v: self.ordered.append((False, v))),
            ("#! ", self.absent.append),
            ("#= ", lambda v: self.keys.append(tuple(v.split("=", 1)) if "=" in v else (v, ""))),
            ("#py ", self.exprs.append),
            ("#exit ", lambda v: setattr(self, "exit", int(v))),
        ]
        # Every line goes to the simulator (directives are comments to it), so the line numbers
        # in its error messages are those of the case file.
        self.script.append(line)
        for prefix, take in directives:
            if line.startswith(prefix):
                take(line[len(prefix):])
                return


def final_store(lines):
    """The key=value lines of the appended `dump store`: the trailing run of dump lines."""
    start = len(lines)
    while start > 0 and DUMP_LINE.match(lines[start - 1]):
        start -= 1
    return dict(DUMP_LINE.match(l).groups() for l in lines[start:])


def simulate(sim, case, work):
    script = "\n".join(case.script + ["dump store", ""])
    argv = [sim, "--store", os.path.join(work, "store.sqlite3"),
            "--host-store", os.path.join(work, "host.sqlite3")] + case.args + ["-"]
    try:
        p = subprocess.run(argv, input=script.encode("utf-8"), capture_output=True,
                           timeout=600, cwd=work)
    except subprocess.TimeoutExpired:
        return None, None, "timed out"
    return p.returncode, p.stdout.decode("utf-8", "replace").splitlines(), \
        p.stderr.decode("utf-8", "replace")


def in_order(lines, ordered):
    at = 0
    for is_regex, want in ordered:
        hit = next((j for j in range(at, len(lines))
                    if (re.search(want, lines[j]) if is_regex else lines[j] == want)), None)
        if hit is None:
            return "not found in order: %s%s" % ("~ " if is_regex else "", want)
        at = hit + 1
    return None


def expression_names(lines, store):
    def S(key):
        v = store.get(key)
        if v is None:
            return 0
        return int(v) if re.fullmatch(r"-?[0-9]+", v) else v

    def entries():
        text = store.get("fishInfoStr", "")
        return [e for e in text.split("+") if e]

    return {"store": store, "S": S, "lines": lines,
            "count": lambda t: sum(t in l for l in lines),
            "count_re": lambda r: sum(bool(re.search(r, l)) for l in lines),
            "fish": lambda: sum(not e.endswith("=0") for e in entries()),
            "slots": lambda: len(entries())}


SAFE_BUILTINS = {n: getattr(builtins, n)
                 for n in ("len", "sum", "int", "str", "any", "all", "range", "sorted", "min", "max")}


def problems_of(case, status, lines, stderr):
    found = []
    if status != case.exit:
        tail = " / ".join(stderr.strip().splitlines()[-3:])
        found.append("exit status %d, expected %d %s" % (status, case.exit, tail))
    miss = in_order(lines, case.ordered)
    if miss:
        found.append(miss)
    for text in case.absent:
        seen = next((l for l in lines if text in l), None)
        if seen is not None:
            found.append("should not appear: %s (seen: %s)" % (text, seen))
    store = final_store(lines)
    for key, want in case.keys:
        have = store.get(key)
        ok = want in ("", "0") if have is None else have == want
        if not ok:
            found.append("store %s is %r, expected %r" % (key, have, want))
    names = expression_names(lines, store)
    for expr in case.exprs:
        try:
            ok = eval(expr, {"__builtins__": SAFE_BUILTINS}, names)
        except Exception as e:  # a broken expression is a failed check, reported with its reason
            ok, expr = False, "%s (%s)" % (expr, e)
        if not ok:
            found.append("not true: " + expr)
    return found


def run_case(sim, path, keep):
    case = Case(path)
    if keep:
        work = os.path.join(keep, case.name)
        os.makedirs(work, exist_ok=True)
        status, lines, stderr = simulate(sim, case, work)
    else:
        with tempfile.TemporaryDirectory(prefix="tidemew-sim-case-") as work:
            status, lines, stderr = simulate(sim, case, work)
    if status is None:
        return case.name, [stderr], []
    return case.name, problems_of(case, status, lines, stderr), lines


def main(argv):
    sim, keep, paths = None, None, []
    it = iter(argv)
    for a in it:
        if a == "--sim":
            sim = next(it, None)
        elif a == "--keep":
            keep = next(it, None)
        else:
            paths.append(a)
    if not sim or not paths:
        print(__doc__.strip().splitlines()[2])
        return 2
    if not os.access(sim, os.X_OK):
        print("run_case: no simulator at %s" % sim)
        return 2
    sim = os.path.abspath(sim)
    passed = failed = 0
    for path in paths:
        name, problems, lines = run_case(sim, path, keep)
        if problems:
            failed += 1
            print("FAIL %s" % name)
            for p in problems:
                print("     %s" % p)
            print("     --- output (last 40 lines) ---")
            for l in lines[-40:]:
                print("     | %s" % l)
        else:
            passed += 1
            print("ok   %s" % name)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
