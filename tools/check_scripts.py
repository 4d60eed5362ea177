#!/usr/bin/env python3
"""Checks the ten story scripts under src/data/scripts/ without building the game.

It reads each file the way the game's CSV loader does (lines split at runs of CR/LF, fields split at
runs of commas) and checks the shape the story scene relies on: the header, 16 values per row, LF line
ends without a trailing break, the episodes with their one mission row, the missions and rewards, the
row counts, the reply rows each kind of episode needs, and the picture, sound and music keys.

Usage: tools/check_scripts.py [REPO_ROOT]   (exit status 1 when a check fails)
"""
import os
import re
import sys

HEADER = ("mode,hart,cat,cat_face,name,bg,chara,animation,animation_time,position,"
          "mission,description_ja,description_en,se,effect,bgm")
COLUMNS = HEADER.split(",")
MODES = {"script", "mission", "getitem", "donthave", "present", "no", "baded"}
NAME_PLATES = {"-", "cat", "bad", "none", "ningyo", "2", "5"}

# character -> [(episode, mission, reward or None)], the same in both sets
EPISODES = {
    1: [("0", "none", None), ("1", "0x10", None), ("2", "0x10=2x5=3x3", None),
        ("3", "6x3=5x3=4x3", "36x1"), ("4", "8x3=9x2=11x1", "canx3"), ("5", "37x1", "canx1"),
        ("6", "38x1", "canx1"), ("7", "16x3", "canx1"), ("8", "39x1", "canx1"), ("9", "none", None),
        ("10", "41x1", "canx1"), ("11", "16x5=17x3=40x1", "canx3"), ("ed", "ed", None),
        ("9999", "all", "canx1")],
    2: [("0", "none", None), ("1", "2x10", "37x3"), ("2", "2x10=8x3=7x3", "37x3"),
        ("3", "20x2=21x2=10x2", "37x3"), ("4", "21x4=10x3=28x2", "canx1"), ("5", "ed", None),
        ("9999", "all", "canx1")],
    3: [("0", "none", None), ("1", "none", None), ("2", "0x10", None), ("3", "0x10=9x2=10x2", None),
        ("4", "36x1", None), ("5", "9x4=21x3=28x2", "40x1"), ("6", "ed", None),
        ("9999", "all", "canx1")],
    4: [("0", "2x10", None), ("1", "2x10=0x5=4x3", None), ("2", "5x4=7x3=20x2", None),
        ("3", "15x9=22x3=29x1", "39x1"), ("4", "ed", None), ("9999", "all", "canx1")],
    5: [("0", "none", None), ("1", "12x10", None), ("2", "3x3=4x3=8x3", "38x1"), ("3", "12x50", None),
        ("4", "11x2=22x2=28x2", "41x1"), ("5", "12x100", None), ("6", "ed", None),
        ("9999", "all", "canx1")],
}
ROW_COUNTS = {"a": {1: 257, 2: 153, 3: 177, 4: 104, 5: 104},
              "b": {1: 255, 2: 167, 3: 208, 4: 102, 5: 107}}

# Rows that stand in the scripts exactly as written: (set or None for both, character, row text)
TELLING_ROWS = [
    (None, 1, "mission,2,-,-,-,1,2,-,-,-,0x10=2x5=3x3,-,-,-,-,-"),
    (None, 1, "getitem,4,cat,1,cat,1,-,-,-,-,canx3,-,-,-,-,-"),
    (None, 4, "mission,3,-,-,-,2,9,1=2,1,-,15x9=22x3=29x1,-,-,-,-,2"),
    ("a", 1, "present,ed,cat,1,cat,black,-,-,-,-,-,〜 数日后 〜,-,-,-,none"),
    (None, 1, "mission,ed,-,-,-,4,6,-,-,-,ed,-,-,-,-,-"),
    (None, 1, "mission,9999,-,-,-,4,5,-,-,-,all,-,-,-,-,-"),
]


def parse(text):
    lines = [l for l in re.split(r"[\r\n]+", text) if l]
    names = [f for f in lines[0].split(",") if f]
    rows = []
    for line in lines[1:]:
        pieces = [f for f in line.split(",") if f]
        rows.append(dict(zip(names, pieces)))
    return names, rows, lines[1:]


class Checker:
    def __init__(self):
        self.failures = []

    def expect(self, ok, where, message):
        if not ok:
            self.failures.append(f"{where}: {message}")

    def check_text_file(self, where, text):
        self.expect("\r" not in text, where, "CR in file (LF line ends only)")
        self.expect(not text.endswith("\n"), where, "line break after the last row")
        self.expect(text.split("\n", 1)[0] == HEADER, where, "header differs")
        for n, line in enumerate(text.split("\n")[1:], 2):
            fields = line.split(",")
            self.expect(len(fields) == 16 and all(fields), f"{where}:{n}",
                        "a row needs 16 non-empty values")

    def check_row(self, where, row):
        self.expect(len(row) == 16, where, "row lacks values")
        mode = row.get("mode", "")
        self.expect(mode in MODES, where, f"unknown mode {mode}")
        if row.get("cat") == "cat":
            self.expect(row.get("cat_face") in list("123456"), where, "cat face must be 1-6")
        else:
            self.expect(row.get("cat") == "-" and row.get("cat_face") == "-", where,
                        "character bubble rows have cat and cat_face '-'")
        self.expect(row.get("name") in NAME_PLATES, where, f"name plate {row.get('name')}")
        bg = row.get("bg", "")
        self.expect(bg == "black" or bg.isdigit(), where, f"background {bg}")
        chara = row.get("chara", "")
        self.expect(chara == "-" or chara.isdigit(), where, f"character picture {chara}")
        anim = row.get("animation", "")
        self.expect(anim == "-" or re.fullmatch(r"\d+(=\d+)+", anim) is not None, where,
                    f"animation {anim}")
        self.expect((anim == "-") == (row.get("animation_time") == "-"), where,
                    "animation and animation_time go together")
        self.expect(row.get("position") == "-", where, "position is unused")
        self.expect(row.get("description_en") == "-", where, "description_en is '-'")
        self.expect(row.get("se") in ["-"] + list("123456789"), where, f"sound {row.get('se')}")
        self.expect(row.get("effect") in ("-", "1"), where, f"effect {row.get('effect')}")
        bgm = row.get("bgm", "")
        self.expect(bgm in ("-", "none", "top") or bgm.isdigit(), where, f"music {bgm}")
        text = row.get("description_ja", "")
        if mode in ("mission", "getitem"):
            self.expect(text == "-", where, "mission and getitem rows have no text")
        else:
            self.expect(text != "-" and text.count("<br>") <= 2, where,
                        "a text is needed, at most three lines")
            self.expect(mode != "script" or row.get("mission") == "-", where, "mission is '-'")

    def check_episode(self, where, hart, rows, mission, reward, ending):
        kinds = [r["mode"] for r in rows]
        self.expect(kinds.count("mission") == 1, where, "exactly one mission row")
        self.expect(kinds.count("script") >= 1, where, "script rows")
        if "mission" in kinds:
            m = kinds.index("mission")
            self.expect(rows[m]["mission"] == mission, where, f"mission {rows[m]['mission']}")
            self.expect(all(k == "script" for k in kinds[:m]), where,
                        "dialogue comes before the mission row")
        gets = [r["mission"] for r in rows if r["mode"] == "getitem"]
        self.expect(gets == ([reward] if reward else []), where, f"rewards {gets}")
        if ending:
            allowed, needed = {"script", "mission", "present", "baded"}, {"present", "baded"}
        elif mission == "none":
            allowed, needed = {"script", "mission"}, set()
        else:
            allowed = {"script", "mission", "getitem", "donthave", "present", "no"}
            needed = {"donthave", "present", "no"}
        self.expect(set(kinds) <= allowed, where, f"row kinds {sorted(set(kinds) - allowed)}")
        self.expect(needed <= set(kinds), where, f"missing kinds {sorted(needed - set(kinds))}")

    def check_script(self, root, set_name, chara):
        name = f"script_{set_name}_{chara}.csv"
        path = os.path.join(root, "src", "data", "scripts", name)
        if not os.path.exists(path):
            self.expect(False, name, "file missing")
            return None
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        self.check_text_file(name, text)
        names, rows, lines = parse(text)
        self.expect(names == COLUMNS, name, "columns")
        self.expect(len(rows) == ROW_COUNTS[set_name][chara], name, f"{len(rows)} rows")
        for n, row in enumerate(rows, 2):
            self.check_row(f"{name}:{n}", row)
        episodes = EPISODES[chara]
        ending = "ed" if chara == 1 else episodes[-2][0]
        harts = {h for h, _, _ in episodes}
        self.expect({r.get("hart") for r in rows} == harts, name, "episodes")
        for hart, mission, reward in episodes:
            ep_rows = [r for r in rows if r.get("hart") == hart]
            self.check_episode(f"{name} episode {hart}", hart, ep_rows, mission, reward,
                               hart == ending)
        for only, c, line in TELLING_ROWS:
            if c == chara and only in (None, set_name):
                self.expect(line in lines, name, f"telling row missing: {line}")
        return rows

    def compare_sets(self, chara, rows_a, rows_b):
        ending = "ed" if chara == 1 else EPISODES[chara][-2][0]
        shared = lambda rows: [tuple(sorted(r.items())) for r in rows if r.get("hart") != ending]
        a, b = shared(rows_a), shared(rows_b)
        differing = sum(1 for x, y in zip(a, b) if x != y)
        same_len = len(a) == len(b)
        allowed = 2 if chara == 1 else 0
        self.expect(same_len and differing == allowed, f"character {chara}",
                    f"sets differ outside the ending in {differing} rows")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))
    checker = Checker()
    for chara in range(1, 6):
        rows_a = checker.check_script(root, "a", chara)
        rows_b = checker.check_script(root, "b", chara)
        if rows_a is not None and rows_b is not None:
            checker.compare_sets(chara, rows_a, rows_b)
    for failure in checker.failures:
        print(failure)
    print("story scripts: " + ("OK" if not checker.failures else f"{len(checker.failures)} problems"))
    return 1 if checker.failures else 0


if __name__ == "__main__":
    sys.exit(main())
