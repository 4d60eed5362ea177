#!/usr/bin/env python3
"""Cuts the page's font down to every character the game can show.

The characters are those of the data tables, the story scripts and every text in the code (the
files under each --texts folder), the page's own texts, and printable ASCII (numbers the game
formats). One face then covers every label, so the browser needs no fallback font.
"""
import argparse
import os
import subprocess
import tempfile

TEXT_SUFFIXES = (".cpp", ".h", ".csv", ".js", ".html", ".json", ".txt")


def characters(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if c.isprintable() or c == "\u3000")
    return "".join(sorted(chars))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--font", required=True)
    ap.add_argument("--index", type=int, default=0)
    ap.add_argument("--out", required=True)
    ap.add_argument("--texts", action="append", default=[])
    a = ap.parse_args()
    chars = characters(a.texts)
    os.makedirs(os.path.dirname(a.out), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as t:
        t.write(chars)
    try:
        subprocess.run(["pyftsubset", a.font,
                        f"--font-number={a.index}", f"--text-file={t.name}",
                        f"--output-file={a.out}", "--layout-features=*", "--name-IDs=*",
                        "--notdef-outline"], check=True)
    finally:
        os.unlink(t.name)
    print(f"font: {len(chars)} characters, {os.path.getsize(a.out)} bytes ({a.out})")


if __name__ == "__main__":
    main()
