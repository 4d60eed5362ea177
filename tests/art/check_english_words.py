#!/usr/bin/env python3
"""Checks the English pictures of the art pack: every picture named with the language code, and
every other picture that carries Chinese words, has an English form, and in every English picture each text fits its button, plate or page as
drawn: not shrunk below 80% to fit, not wrapped beyond the line breaks it was written with, not cut by the
picture's edge.

Usage: check_english_words.py
"""
import os
import re
import sys

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art")
SCRIPTS = os.path.join(ART, "..", "src", "data", "scripts")
sys.path.insert(0, ART)

import generate  # noqa: E402

SMALLEST_SCALE = 0.8
CJK = re.compile(r"[\u3040-\u30ff\u3400-\u9fff\uff01-\uff60]")
# Marks that are part of a thing's look, not words to read: the stall's name on its sign and its
# owner's apron, the lucky charm's sign; and the poster painted into a story background, which
# stays as scenery.
PAINTED_MARKS = {"岚", "岚亭", "福", "钓鱼大会", "港口广场 · 星期日"}
EDGE = 1.0  # pixels: an outline may touch the edge


def main():
    generate._ensure_modules()
    import cairo
    import names
    from paint import PAINTERS, base

    pictures = [p for pics in names.picture_groups(SCRIPTS).values() for p in pics]
    all_names = {p[0] for p in pictures}
    problems = []
    for name in sorted(all_names):
        if name.endswith("_%s.png" % names.LANG) and names.english_name(name) not in all_names:
            problems.append("%s has no English form" % name)
    for name, w, h, painter, params in pictures:
        if params.get("lang") or names.english_name(name) in all_names:
            continue
        base.set_language("ja")
        base.FIT_LOG = []
        PAINTERS[painter](cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1)), w, h, **params)
        words = {t[0] for t in base.FIT_LOG if CJK.search(t[0])} - PAINTED_MARKS
        if words:
            problems.append("%s carries words (%s) but has no English form" % (name, sorted(words)[0]))
    english = [p for p in pictures if p[4].get("lang") == "en"]
    for name, w, h, painter, params in english:
        base.set_language("en")
        base.FIT_LOG = []
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
        PAINTERS[painter](cairo.Context(surface), w, h, **{k: v for k, v in params.items() if k != "lang"})
        for text, scale, wrapped, (x0, y0, x1, y1) in base.FIT_LOG:
            if text in PAINTED_MARKS:
                continue
            what = "%s: %r" % (name, text)
            # the guide pages draw the screens in miniature: their tiny buttons are pictures of
            # buttons, shrunk like everything else on them, not captions to be read
            if scale < SMALLEST_SCALE and painter != "howto_page":
                problems.append("%s is shrunk to %d%% to fit" % (what, scale * 100))
            # a text laid out by hand must keep its lines; a paragraph wraps in its box
            if wrapped and "\n" in text:
                problems.append("%s wraps beyond its own lines" % what)
            if x0 < -EDGE or y0 < -EDGE or x1 > w + EDGE or y1 > h + EDGE:
                problems.append("%s is cut by the picture's edge" % what)
    base.FIT_LOG = None
    for p in problems:
        print(p)
    print("%d English pictures, %d problems" % (len(english), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
