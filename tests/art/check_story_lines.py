#!/usr/bin/env python3
"""Checks that no line of the story, in either language, runs into the story bubble's ornaments
(the paws or hearts and the next arrow): every text of the scripts is laid out as the story shows
it (the game's face at 16 points, its lines centred, the block centred 152 points above the
screen's bottom, where the bubble stands) and its ink, grown by a point, must not meet the
ornaments' ink.

Usage: check_story_lines.py
"""
import csv
import glob
import os
import sys

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art")
SCRIPTS = os.path.join(ART, "..", "src", "data", "scripts")
sys.path.insert(0, ART)

import generate  # noqa: E402

W, H = 316, 244    # the bubble pictures, in points
TEXT_Y = 152       # the text block's centre, points above the bubble's bottom edge
SIZE = 16          # the story label's font size
SCALE = 2          # pixels a point: the large frame's pictures
CLEARANCE = 1.0    # points of room kept round the letters


def story_lines():
    lines = set()
    for path in sorted(glob.glob(os.path.join(SCRIPTS, "*.csv"))):
        with open(path, encoding="utf-8", newline="") as f:
            for row in csv.DictReader(f):
                for column in ("description_ja", "description_en"):
                    text = row.get(column) or "-"
                    if text != "-":
                        lines.add(text.replace("<br>", "\n"))
    return sorted(lines)


def main():
    generate._ensure_modules()
    import cairo
    import gi
    gi.require_version("Pango", "1.0")
    gi.require_version("PangoCairo", "1.0")
    from gi.repository import Pango, PangoCairo
    from paint import base, ui

    def surface():
        return cairo.ImageSurface(cairo.FORMAT_A8, W * SCALE, H * SCALE)

    ornaments = {}
    for cat in (True, False):
        ornaments[cat] = surface()
        ctx = cairo.Context(ornaments[cat])
        ctx.scale(SCALE, SCALE)
        ui.story_ornaments(ctx, W, H, cat)
        ornaments[cat].flush()
        if max(ornaments[cat].get_data()) == 0:
            print("the ornaments drew nothing")
            return 1

    font = Pango.FontDescription(base.FONT)
    font.set_absolute_size(SIZE * Pango.SCALE)
    problems = []
    lines = story_lines()
    for text in lines:
        s = surface()
        ctx = cairo.Context(s)
        ctx.scale(SCALE, SCALE)
        layout = PangoCairo.create_layout(ctx)
        layout.set_font_description(font)
        layout.set_alignment(Pango.Alignment.CENTER)
        layout.set_text(text, -1)
        _, log = layout.get_pixel_extents()
        ctx.translate(W / 2 - log.width / 2 - log.x, H - TEXT_Y - log.height / 2)
        ctx.move_to(0, 0)
        PangoCairo.layout_path(ctx, layout)
        ctx.set_line_width(2 * CLEARANCE)
        ctx.stroke_preserve()
        ctx.fill()
        s.flush()
        for cat, marks in ornaments.items():
            # what is left of the letters where the ornaments are
            both = surface()
            ctx = cairo.Context(both)
            ctx.set_source_surface(s)
            ctx.mask_surface(marks)
            both.flush()
            if max(both.get_data()) > 64:
                problems.append("%r runs into the %s bubble's ornaments" %
                                (text, "cat's" if cat else "characters'"))
    for p in problems:
        print(p)
    print("%d story texts, %d problems" % (len(lines), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
