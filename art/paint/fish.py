"""Catches (fish, sea creatures, junk, treasures), baits, rods and special items.

Every drawing works in a 100 x 100 box, head to the left, and is scaled to the picture size.
"""

import math

import cairo

from .base import (INK, RARITY, WHITE, can, darker, ellipse, fill_stroke, heart_path, lighter, rgb, rgrad,
                   rrect, sparkle, star_path, text, vgrad)

# rarity of each fish-table row (the table is compiled into the game; these are its "rare" values)
FISH_RARE = [0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5,
             1, 1, 2, 3, 4, 5, 1, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5]
LW = 3.2  # outline width in box units


def outline_round(ctx, line):
    """Strokes the current path as the redrawn items' outline: round joins, then back to mitre."""
    rgb(ctx, line)
    ctx.set_line_width(LW)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.set_line_join(cairo.LINE_JOIN_MITER)


def eye(ctx, x, y, r, pupil=0.55, iris=None):
    ellipse(ctx, x, y, r, r)
    fill_stroke(ctx, WHITE, INK, LW * 0.6)
    if iris:
        ellipse(ctx, x, y, r * 0.75, r * 0.75)
        rgb(ctx, iris)
        ctx.fill()
    ellipse(ctx, x - r * 0.1, y, r * pupil, r * pupil)
    rgb(ctx, INK)
    ctx.fill()
    ellipse(ctx, x - r * 0.3, y - r * 0.3, r * 0.22, r * 0.22)
    rgb(ctx, WHITE)
    ctx.fill()


def body_path(ctx, x0, x1, cy, top, bot, nose=0.0):
    """Fish body from the nose x0 to the tail base x1; top and bot are the half heights."""
    L = x1 - x0
    ctx.move_to(x0, cy + nose)
    ctx.curve_to(x0 + L * 0.15, cy - top * 1.05, x0 + L * 0.55, cy - top * 1.1, x1, cy - top * 0.22)
    ctx.line_to(x1, cy + bot * 0.22)
    ctx.curve_to(x0 + L * 0.55, cy + bot * 1.1, x0 + L * 0.15, cy + bot * 1.05, x0, cy + nose)
    ctx.close_path()


def tail(ctx, x1, cy, span, length, color, fork=0.45):
    ctx.move_to(x1 - 2, cy)
    ctx.line_to(x1 + length, cy - span)
    ctx.curve_to(x1 + length * (1 - fork), cy - span * 0.2, x1 + length * (1 - fork), cy + span * 0.2,
                 x1 + length, cy + span)
    ctx.close_path()
    fill_stroke(ctx, color, darker(color, 0.5), LW)


def fin(ctx, pts, color):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    fill_stroke(ctx, color, darker(color, 0.5), LW * 0.8)


def generic_fish(ctx, top_c, belly_c, x0=12, x1=78, top=16, bot=14, tail_span=16, tail_len=16,
                 eye_r=6, marks=None, fin_c=None, fork=0.45, dorsal=True):
    cy = 50
    fin_c = fin_c or darker(top_c, 0.1)
    tail(ctx, x1, cy, tail_span, tail_len, fin_c, fork)
    if dorsal:
        L = x1 - x0
        fin(ctx, [(x0 + L * 0.38, cy - top * 0.95), (x0 + L * 0.55, cy - top * 1.55),
                  (x0 + L * 0.72, cy - top * 0.8)], fin_c)
    body_path(ctx, x0, x1, cy, top, bot)
    ctx.set_source(vgrad(cy - top, cy + bot, [(0, top_c), (0.5, lighter(top_c, 0.25)), (0.62, belly_c),
                                               (1, belly_c)]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    if marks:
        marks(ctx)
    ctx.restore()
    rgb(ctx, darker(top_c, 0.55))
    ctx.set_line_width(LW)
    ctx.stroke()
    L = x1 - x0
    fin(ctx, [(x0 + L * 0.32, cy + 3), (x0 + L * 0.48, cy + bot * 0.5), (x0 + L * 0.46, cy - 1)],
        lighter(fin_c, 0.2))
    ctx.move_to(x0 + L * 0.22, cy - top * 0.6)
    ctx.curve_to(x0 + L * 0.27, cy - top * 0.2, x0 + L * 0.27, cy + bot * 0.2, x0 + L * 0.22, cy + bot * 0.6)
    rgb(ctx, darker(top_c, 0.5), 0.6)
    ctx.set_line_width(LW * 0.6)
    ctx.stroke()
    eye(ctx, x0 + L * 0.12 + eye_r * 0.6, cy - top * 0.2, eye_r)
    ctx.move_to(x0 + 1, cy + 2)
    ctx.line_to(x0 + 6, cy + 3)
    rgb(ctx, darker(top_c, 0.6))
    ctx.set_line_width(LW * 0.6)
    ctx.stroke()


def dots(xs, y, r, color):
    def draw(ctx):
        for x in xs:
            ellipse(ctx, x, y, r, r)
            rgb(ctx, color)
            ctx.fill()
    return draw


def spots(seed_pts, r, color):
    def draw(ctx):
        for x, y in seed_pts:
            ellipse(ctx, x, y, r, r)
            rgb(ctx, color)
            ctx.fill()
    return draw


def waves(y0, y1, color):
    def draw(ctx):
        for k in range(5):
            x = 30 + k * 10
            ctx.move_to(x, y0)
            ctx.curve_to(x + 5, y0 + 5, x - 3, y1 - 5, x + 2, y1)
            rgb(ctx, color)
            ctx.set_line_width(2.4)
            ctx.stroke()
    return draw


def stripes_h(ys, color):
    def draw(ctx):
        for y in ys:
            ctx.move_to(20, y)
            ctx.line_to(80, y)
            rgb(ctx, color)
            ctx.set_line_width(2.6)
            ctx.stroke()
    return draw


# ---- individual catches -------------------------------------------------------------------------

def sardine(ctx):
    generic_fish(ctx, (0.30, 0.45, 0.68), (0.90, 0.93, 0.97), x0=10, x1=76, top=13, bot=12,
                 marks=dots([30, 40, 50, 60], 49, 2.2, (0.15, 0.2, 0.3)))


def dried_fish(ctx):
    ctx.save()
    ctx.translate(50, 50)
    ctx.rotate(-0.15)
    ctx.translate(-50, -50)
    tail(ctx, 80, 50, 14, 14, (0.55, 0.36, 0.18))
    body_path(ctx, 10, 80, 50, 22, 22)
    fill_stroke(ctx, rgrad(45, 48, 4, 40, [(0, (0.86, 0.62, 0.36)), (1, (0.62, 0.40, 0.2))]), (0.35, 0.2, 0.08), LW)
    for x in (30, 42, 54, 66):
        ctx.move_to(x, 34)
        ctx.line_to(x - 4, 66)
        rgb(ctx, (0.45, 0.26, 0.1), 0.7)
        ctx.set_line_width(2.4)
        ctx.stroke()
    ctx.move_to(14, 50)
    ctx.line_to(78, 50)
    ctx.stroke()
    # dried fish have a cross for an eye
    for d in (-1, 1):
        ctx.move_to(19, 43 - 3 * d)
        ctx.line_to(25, 43 + 3 * d)
    rgb(ctx, (0.25, 0.14, 0.05))
    ctx.set_line_width(2.4)
    ctx.stroke()
    ctx.restore()


def saury(ctx):
    generic_fish(ctx, (0.22, 0.30, 0.55), (0.88, 0.90, 0.95), x0=6, x1=80, top=9, bot=8, tail_span=11,
                 tail_len=13, eye_r=4.6, marks=stripes_h([51], (0.85, 0.8, 0.4)))
    ctx.move_to(6, 50)
    ctx.line_to(1, 51)
    rgb(ctx, (0.95, 0.8, 0.2))
    ctx.set_line_width(3)
    ctx.stroke()


def shrimp(ctx):
    col = (0.98, 0.52, 0.32)
    for i in range(6):
        a = math.pi * (0.95 - i * 0.16)
        x, y = 52 + math.cos(a) * 26, 56 - math.sin(a) * 26
        ellipse(ctx, x, y, 11 - i * 0.9, 9 - i * 0.6)
        fill_stroke(ctx, lighter(col, 0.15 * (i % 2)), darker(col, 0.45), LW * 0.8)
    fin(ctx, [(78, 62), (92, 56), (90, 72)], col)
    fin(ctx, [(78, 64), (84, 76), (72, 74)], col)
    eye(ctx, 30, 40, 4, 0.7)
    ctx.move_to(26, 40)
    ctx.curve_to(14, 20, 8, 20, 4, 28)
    ctx.move_to(27, 42)
    ctx.curve_to(16, 30, 10, 34, 6, 40)
    rgb(ctx, darker(col, 0.4))
    ctx.set_line_width(1.8)
    ctx.stroke()
    for i in range(4):
        ctx.move_to(40 + i * 8, 64)
        ctx.line_to(36 + i * 8, 74)
    ctx.stroke()


def squid(ctx, col=(0.98, 0.85, 0.88), big=False):
    for i in range(8):
        x = 60 + i * 2.5
        ctx.move_to(x, 50 + (i - 4) * 2)
        ctx.curve_to(x + 12, 46 + (i - 4) * 5, x + 20, 54 + (i - 4) * 6, x + 26 + (i % 2) * 8, 50 + (i - 4) * 6)
        rgb(ctx, darker(col, 0.35))
        ctx.set_line_width(5 if big else 4)
        ctx.stroke()
    ctx.move_to(8, 50)
    ctx.curve_to(12, 34, 50, 34, 66, 40)
    ctx.line_to(66, 60)
    ctx.curve_to(50, 66, 12, 66, 8, 50)
    ctx.close_path()
    fill_stroke(ctx, vgrad(34, 66, [(0, col), (1, darker(col, 0.12))]), darker(col, 0.5), LW)
    fin(ctx, [(10, 50), (2, 34), (24, 40)], darker(col, 0.06))
    fin(ctx, [(10, 50), (2, 66), (24, 60)], darker(col, 0.06))
    for x, y in ((30, 46), (40, 54), (48, 45), (22, 55)):
        ellipse(ctx, x, y, 2, 2)
        rgb(ctx, darker(col, 0.3), 0.5)
        ctx.fill()
    eye(ctx, 60, 46, 6 if big else 4.5, 0.6)


def octopus(ctx):
    col = (0.92, 0.30, 0.30)
    for i in range(8):
        x = 22 + i * 8
        ctx.move_to(x, 56)
        ctx.curve_to(x - 6 + i, 72, x + 10 - i * 2, 80, x + (i - 4) * 2, 88)
        rgb(ctx, darker(col, 0.4))
        ctx.set_line_width(9)
        ctx.set_line_cap(1)
        ctx.stroke_preserve()
        rgb(ctx, col)
        ctx.set_line_width(6)
        ctx.stroke()
    ctx.set_line_cap(0)
    ellipse(ctx, 50, 38, 28, 26)
    fill_stroke(ctx, rgrad(42, 30, 3, 34, [(0, lighter(col, 0.35)), (1, col)]), darker(col, 0.45), LW)
    eye(ctx, 40, 48, 5.5)
    eye(ctx, 60, 48, 5.5)
    ctx.move_to(46, 58)
    ctx.curve_to(48, 62, 52, 62, 54, 58)
    rgb(ctx, darker(col, 0.5))
    ctx.set_line_width(2.4)
    ctx.stroke()


def crab(ctx):
    col = (0.92, 0.32, 0.22)
    for side in (-1, 1):
        for i in range(3):
            ctx.move_to(50 + side * 18, 58 + i * 5)
            ctx.line_to(50 + side * (32 + i * 3), 66 + i * 7)
            ctx.line_to(50 + side * (36 + i * 3), 80 + i * 4)
            rgb(ctx, darker(col, 0.35))
            ctx.set_line_width(4)
            ctx.stroke()
        ctx.move_to(50 + side * 20, 48)
        ctx.line_to(50 + side * 34, 34)
        ctx.stroke()
        ellipse(ctx, 50 + side * 38, 26, 11, 9)
        fill_stroke(ctx, col, darker(col, 0.45), LW)
        ctx.move_to(50 + side * 38, 26)
        ctx.line_to(50 + side * 50, 20)
        rgb(ctx, darker(col, 0.45))
        ctx.set_line_width(2.5)
        ctx.stroke()
    ellipse(ctx, 50, 58, 26, 18)
    fill_stroke(ctx, rgrad(44, 52, 3, 30, [(0, lighter(col, 0.35)), (1, col)]), darker(col, 0.45), LW)
    for x in (42, 58):
        ctx.move_to(x, 44)
        ctx.line_to(x, 36)
        rgb(ctx, darker(col, 0.45))
        ctx.set_line_width(2.4)
        ctx.stroke()
        eye(ctx, x, 34, 4.2, 0.7)
    ctx.move_to(44, 62)
    ctx.curve_to(47, 66, 53, 66, 56, 62)
    ctx.stroke()


def mackerel(ctx):
    generic_fish(ctx, (0.22, 0.50, 0.52), (0.90, 0.94, 0.95), top=15, bot=13,
                 marks=waves(36, 48, (0.08, 0.2, 0.22)))


def salmon(ctx):
    generic_fish(ctx, (0.55, 0.55, 0.70), (0.98, 0.70, 0.62), top=18, bot=16,
                 marks=spots([(30, 40), (42, 37), (54, 38), (66, 42), (48, 44), (36, 45)], 1.8,
                             (0.2, 0.2, 0.3)), fin_c=(0.85, 0.55, 0.55))


def eel(ctx):
    col = (0.45, 0.42, 0.22)
    ctx.move_to(14, 40)
    ctx.curve_to(34, 20, 50, 76, 70, 52)
    ctx.curve_to(78, 42, 86, 40, 94, 50)
    rgb(ctx, darker(col, 0.5))
    ctx.set_line_width(17)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    ctx.set_source(vgrad(30, 70, [(0, col), (1, lighter(col, 0.45))]))
    ctx.set_line_width(12)
    ctx.stroke()
    ctx.set_line_cap(0)
    eye(ctx, 14, 38, 4)
    ctx.move_to(8, 44)
    ctx.line_to(14, 44)
    rgb(ctx, INK)
    ctx.set_line_width(1.8)
    ctx.stroke()


def bonito(ctx):
    generic_fish(ctx, (0.18, 0.26, 0.50), (0.88, 0.90, 0.96), top=19, bot=17, tail_span=20,
                 marks=stripes_h([56, 61, 66], (0.35, 0.4, 0.55)), fork=0.7)


def puffer(ctx):
    col = (0.72, 0.70, 0.52)
    for i in range(16):
        a = i * math.pi / 8
        x, y = 46 + math.cos(a) * 30, 50 + math.sin(a) * 27
        ctx.move_to(x, y)
        ctx.line_to(46 + math.cos(a) * 37, 50 + math.sin(a) * 34)
        rgb(ctx, darker(col, 0.45))
        ctx.set_line_width(2.5)
        ctx.stroke()
    tail(ctx, 74, 50, 12, 14, col)
    ellipse(ctx, 46, 50, 30, 27)
    ctx.set_source(vgrad(23, 77, [(0, col), (0.55, lighter(col, 0.2)), (0.62, WHITE), (1, WHITE)]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    for x, y in ((40, 32), (52, 30), (62, 38), (34, 40), (58, 46)):
        ellipse(ctx, x, y, 2.6, 2.6)
        rgb(ctx, (0.15, 0.15, 0.12))
        ctx.fill()
    ellipse(ctx, 50, 55, 6, 5)
    ctx.fill()
    ctx.restore()
    rgb(ctx, darker(col, 0.55))
    ctx.set_line_width(LW)
    ctx.stroke()
    eye(ctx, 30, 42, 6)
    ellipse(ctx, 18, 54, 4, 3)
    fill_stroke(ctx, (0.95, 0.6, 0.5), INK, 1.5)


def empty_can(ctx):
    ctx.save()
    ctx.translate(50, 52)
    ctx.rotate(-0.3)
    rrect(ctx, -20, -26, 40, 54, 4)
    fill_stroke(ctx, vgrad(-26, 28, [(0, (0.85, 0.86, 0.9)), (1, (0.55, 0.57, 0.62))]), (0.3, 0.32, 0.38), LW)
    ctx.rectangle(-20, -10, 40, 20)
    rgb(ctx, (0.35, 0.6, 0.85))
    ctx.fill()
    ellipse(ctx, 0, -26, 20, 6)
    fill_stroke(ctx, (0.75, 0.76, 0.8), (0.3, 0.32, 0.38), LW * 0.8)
    ctx.move_to(-6, -30)
    ctx.curve_to(4, -44, 18, -40, 16, -30)
    rgb(ctx, (0.45, 0.47, 0.52))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()


def bottle(ctx):
    ctx.save()
    ctx.translate(50, 50)
    ctx.rotate(0.6)
    col = (0.35, 0.72, 0.48)
    ctx.move_to(-8, -38)
    ctx.line_to(8, -38)
    ctx.line_to(8, -22)
    ctx.curve_to(18, -16, 18, -10, 18, 0)
    ctx.line_to(18, 32)
    ctx.curve_to(18, 38, -18, 38, -18, 32)
    ctx.line_to(-18, 0)
    ctx.curve_to(-18, -10, -18, -16, -8, -22)
    ctx.close_path()
    fill_stroke(ctx, vgrad(-38, 38, [(0, lighter(col, 0.4)), (1, col)]), darker(col, 0.5), LW)
    rrect(ctx, -9, -46, 18, 10, 2)
    fill_stroke(ctx, (0.75, 0.55, 0.35), (0.4, 0.25, 0.12), 2)
    rrect(ctx, -10, 0, 20, 24, 2)
    fill_stroke(ctx, (0.98, 0.94, 0.82), (0.6, 0.5, 0.35), 1.5)
    ctx.move_to(-12, -8)
    ctx.line_to(-12, 26)
    rgb(ctx, WHITE, 0.6)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()


def boot(ctx):
    col = (0.55, 0.36, 0.2)
    ctx.move_to(40, 10)
    ctx.line_to(66, 10)
    ctx.line_to(68, 62)
    ctx.curve_to(90, 66, 92, 80, 88, 88)
    ctx.line_to(26, 88)
    ctx.curve_to(26, 70, 38, 66, 38, 58)
    ctx.close_path()
    fill_stroke(ctx, vgrad(10, 88, [(0, lighter(col, 0.25)), (1, col)]), darker(col, 0.55), LW)
    ctx.rectangle(26, 82, 62, 6)
    rgb(ctx, darker(col, 0.45))
    ctx.fill()
    rrect(ctx, 38, 8, 30, 8, 3)
    fill_stroke(ctx, lighter(col, 0.35), darker(col, 0.55), 2)
    # a little water weed hanging out
    ctx.move_to(50, 10)
    ctx.curve_to(44, 0, 56, -2, 50, -6)
    rgb(ctx, (0.3, 0.6, 0.3))
    ctx.set_line_width(3)
    ctx.stroke()


def doll(ctx):
    ellipse(ctx, 50, 68, 22, 24)
    fill_stroke(ctx, vgrad(44, 92, [(0, (0.95, 0.45, 0.55)), (1, (0.75, 0.25, 0.35))]), (0.45, 0.12, 0.2), LW)
    for x in (40, 50, 60):
        ellipse(ctx, x, 72, 2.5, 2.5)
        rgb(ctx, (1, 0.9, 0.5))
        ctx.fill()
    ellipse(ctx, 50, 34, 20, 20)
    fill_stroke(ctx, (1.0, 0.90, 0.80), (0.5, 0.35, 0.25), LW)
    ctx.move_to(30, 34)
    ctx.curve_to(30, 8, 70, 8, 70, 34)
    ctx.curve_to(64, 22, 36, 22, 30, 34)
    fill_stroke(ctx, (0.2, 0.14, 0.12), (0.1, 0.07, 0.05), 2)
    for x in (43, 57):
        ellipse(ctx, x, 36, 2.4, 2.8)
        rgb(ctx, INK)
        ctx.fill()
    ellipse(ctx, 38, 42, 3.5, 2)
    ellipse(ctx, 62, 42, 3.5, 2)
    rgb(ctx, (1, 0.6, 0.6), 0.7)
    ctx.fill()
    ctx.move_to(47, 44)
    ctx.curve_to(49, 47, 51, 47, 53, 44)
    rgb(ctx, (0.7, 0.2, 0.2))
    ctx.set_line_width(2)
    ctx.stroke()


def necklace(ctx):
    ctx.move_to(20, 20)
    ctx.curve_to(16, 70, 84, 70, 80, 20)
    rgb(ctx, (0.7, 0.5, 0.08))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    rgb(ctx, (1.0, 0.85, 0.3))
    ctx.set_line_width(3)
    ctx.set_dash([4, 2])
    ctx.stroke()
    ctx.set_dash([])
    ctx.move_to(50, 60)
    ctx.line_to(62, 74)
    ctx.line_to(50, 92)
    ctx.line_to(38, 74)
    ctx.close_path()
    fill_stroke(ctx, vgrad(60, 92, [(0, (0.95, 0.5, 0.85)), (1, (0.6, 0.15, 0.55))]), (0.7, 0.5, 0.08), LW)
    sparkle(ctx, 46, 70, 5)


def ring(ctx):
    ellipse(ctx, 50, 62, 26, 22)
    ctx.new_sub_path()
    ellipse(ctx, 50, 62, 19, 15)
    ctx.set_fill_rule(1)
    ctx.set_source(vgrad(40, 84, [(0, (1, 0.92, 0.5)), (1, (0.85, 0.6, 0.1))]))
    ctx.fill()
    ctx.set_fill_rule(0)
    ellipse(ctx, 50, 62, 26, 22)
    rgb(ctx, (0.55, 0.38, 0.02))
    ctx.set_line_width(2)
    ctx.stroke()
    ellipse(ctx, 50, 62, 19, 15)
    ctx.stroke()
    ctx.move_to(36, 32)
    ctx.line_to(64, 32)
    ctx.line_to(72, 22)
    ctx.line_to(62, 12)
    ctx.line_to(38, 12)
    ctx.line_to(28, 22)
    ctx.close_path()
    ctx.move_to(28, 22)
    ctx.line_to(50, 44)
    ctx.line_to(72, 22)
    fill_stroke(ctx, vgrad(12, 44, [(0, (0.95, 1.0, 1.0)), (1, (0.55, 0.85, 0.98))]), (0.25, 0.5, 0.7), 2)
    ctx.move_to(36, 32)
    ctx.line_to(50, 44)
    ctx.line_to(64, 32)
    ctx.stroke()
    sparkle(ctx, 70, 10, 7)
    sparkle(ctx, 26, 40, 5)


def clione(ctx):
    ctx.save()
    ctx.translate(50, 50)
    ctx.rotate(-math.pi / 2)
    ctx.translate(-50, -50)
    ctx.restore()
    body = (0.85, 0.93, 1.0)
    for side in (-1, 1):
        ctx.move_to(50, 46)
        ctx.curve_to(50 + side * 20, 30, 50 + side * 30, 44, 50 + side * 22, 54)
        ctx.close_path()
        fill_stroke(ctx, (0.75, 0.88, 1.0), (0.4, 0.55, 0.75), 2.2, alpha=0.9)
    ctx.move_to(50, 16)
    ctx.curve_to(66, 16, 64, 40, 60, 56)
    ctx.curve_to(58, 72, 54, 86, 50, 90)
    ctx.curve_to(46, 86, 42, 72, 40, 56)
    ctx.curve_to(36, 40, 34, 16, 50, 16)
    ctx.close_path()
    fill_stroke(ctx, vgrad(16, 90, [(0, body), (1, (0.7, 0.85, 1.0))]), (0.4, 0.55, 0.75), 2.4)
    ellipse(ctx, 50, 54, 6, 9)
    rgb(ctx, (1.0, 0.45, 0.35))
    ctx.fill()
    ellipse(ctx, 50, 24, 5, 4)
    rgb(ctx, (1.0, 0.55, 0.45), 0.8)
    ctx.fill()
    for x in (45, 55):
        ellipse(ctx, x, 30, 1.8, 1.8)
        rgb(ctx, INK)
        ctx.fill()


def coelacanth(ctx):
    col = (0.22, 0.32, 0.52)
    generic_fish(ctx, col, (0.40, 0.52, 0.70), x0=10, x1=74, top=19, bot=17, tail_span=14, tail_len=18,
                 marks=spots([(30, 40), (44, 56), (56, 38), (64, 54), (38, 62), (50, 46)], 3,
                             (0.9, 0.92, 0.95)), fork=0.1)
    for x, y in ((34, 70), (52, 72)):
        ellipse(ctx, x, y, 6, 4)
        fill_stroke(ctx, darker(col, 0.1), darker(col, 0.5), 2)
    ellipse(ctx, 92, 50, 4, 6)
    fill_stroke(ctx, darker(col, 0.1), darker(col, 0.5), 2)


def anglerfish(ctx):
    col = (0.50, 0.42, 0.35)
    tail(ctx, 76, 52, 12, 14, col)
    ellipse(ctx, 46, 54, 34, 28)
    fill_stroke(ctx, rgrad(40, 46, 4, 40, [(0, lighter(col, 0.25)), (1, col)]), darker(col, 0.55), LW)
    ctx.move_to(12, 56)
    ctx.curve_to(24, 72, 48, 74, 60, 62)
    ctx.curve_to(44, 66, 24, 64, 12, 56)
    rgb(ctx, (0.25, 0.1, 0.1))
    ctx.fill()
    for i in range(6):
        x = 18 + i * 7
        ctx.move_to(x, 59 + i * 0.8)
        ctx.line_to(x + 2.5, 65 + i * 0.8)
        ctx.line_to(x + 5, 59.5 + i * 0.8)
        rgb(ctx, WHITE)
        ctx.fill()
    ctx.move_to(40, 28)
    ctx.curve_to(36, 8, 14, 6, 12, 20)
    rgb(ctx, darker(col, 0.45))
    ctx.set_line_width(2.4)
    ctx.stroke()
    ellipse(ctx, 12, 22, 8, 8)
    ctx.set_source(rgrad(12, 22, 0, 8, [(0, (1, 1, 0.7)), (1, (1, 0.85, 0.2), 0.2)]))
    ctx.fill()
    ellipse(ctx, 12, 22, 4, 4)
    rgb(ctx, (1, 0.95, 0.5))
    ctx.fill()
    eye(ctx, 34, 42, 5)


def alfonsin(ctx):
    generic_fish(ctx, (0.90, 0.22, 0.22), (1.0, 0.62, 0.55), top=20, bot=18, eye_r=9, tail_span=18)
    ellipse(ctx, 26, 46, 7, 7)
    rgb(ctx, (1, 0.85, 0.2))
    ctx.fill()
    ellipse(ctx, 25, 46, 4, 4)
    rgb(ctx, INK)
    ctx.fill()


def oarfish(ctx):
    ctx.move_to(8, 30)
    ctx.curve_to(36, 10, 50, 70, 94, 56)
    rgb(ctx, (0.95, 0.25, 0.3))
    ctx.set_line_width(18)
    ctx.set_line_cap(1)
    ctx.set_dash([3, 3])
    ctx.stroke_preserve()
    ctx.set_dash([])
    rgb(ctx, (0.45, 0.5, 0.6))
    ctx.set_line_width(13)
    ctx.stroke_preserve()
    ctx.set_source(vgrad(20, 70, [(0, (0.96, 0.97, 1.0)), (1, (0.72, 0.78, 0.88))]))
    ctx.set_line_width(10)
    ctx.stroke()
    ctx.set_line_cap(0)
    for i in range(5):
        ctx.move_to(8 + i * 3, 24 - i)
        ctx.line_to(4 + i * 5, 6 + i * 2)
        rgb(ctx, (0.95, 0.2, 0.25))
        ctx.set_line_width(3)
        ctx.stroke()
    eye(ctx, 10, 31, 3.8)


def mullet(ctx):
    """The grey mullet: a long silver body with a blunt head, dark lines along its sides, two small
    dorsal fins set well apart and a forked tail."""
    top_c, belly_c = (0.36, 0.44, 0.52), (0.93, 0.95, 0.97)
    fin_c = (0.46, 0.52, 0.58)
    cy, x0, x1, top = 50, 8, 80, 14
    L = x1 - x0
    fin(ctx, [(x0 + L * 0.36, cy - top * 0.9), (x0 + L * 0.43, cy - top * 1.55), (x0 + L * 0.52, cy - top * 0.85)],
        fin_c)
    fin(ctx, [(x0 + L * 0.64, cy - top * 0.75), (x0 + L * 0.70, cy - top * 1.3), (x0 + L * 0.79, cy - top * 0.55)],
        fin_c)
    fin(ctx, [(x0 + L * 0.66, cy + top * 0.7), (x0 + L * 0.72, cy + top * 1.3), (x0 + L * 0.8, cy + top * 0.5)],
        lighter(fin_c, 0.2))

    def lines(c):
        for y in (41, 45.5, 50, 54.5):
            c.move_to(x0 + 14, y)
            c.line_to(x1 + 2, y + (y - 48) * 0.35)
            rgb(c, (0.22, 0.28, 0.36), 0.55)
            c.set_line_width(1.8)
            c.stroke()
    generic_fish(ctx, top_c, belly_c, x0=x0, x1=x1, top=top, bot=12, tail_span=15, tail_len=17,
                 eye_r=5.5, marks=lines, fin_c=fin_c, fork=0.6, dorsal=False)


def whale_like(ctx, top_c, belly_c, kind):
    cy = 52
    tail_c = top_c
    ctx.move_to(84, cy - 4)
    ctx.curve_to(90, cy - 16, 96, cy - 20, 98, cy - 22)
    ctx.curve_to(94, cy - 8, 94, cy + 8, 98, cy + 14)
    ctx.curve_to(92, cy + 10, 88, cy + 6, 84, cy + 4)
    ctx.close_path()
    fill_stroke(ctx, tail_c, darker(top_c, 0.55), LW)
    if kind == "whale":
        ctx.move_to(8, cy - 4)
        ctx.curve_to(8, cy - 30, 60, cy - 28, 86, cy - 4)
        ctx.line_to(86, cy + 4)
        ctx.curve_to(60, cy + 26, 10, cy + 26, 8, cy - 4)
    else:
        ctx.move_to(4, cy + 2)
        ctx.curve_to(10, cy - 22, 60, cy - 24, 86, cy - 4)
        ctx.line_to(86, cy + 4)
        ctx.curve_to(60, cy + 20, 14, cy + 18, 4, cy + 2)
    ctx.close_path()
    ctx.set_source(vgrad(cy - 26, cy + 24, [(0, top_c), (0.55, lighter(top_c, 0.2)), (0.65, belly_c),
                                             (1, belly_c)]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    if kind == "orca":
        ellipse(ctx, 26, cy - 8, 8, 4)
        rgb(ctx, WHITE)
        ctx.fill()
    if kind == "whale":
        for k in range(4):
            ctx.move_to(14, cy + 8 + k * 4)
            ctx.line_to(56, cy + 10 + k * 4)
            rgb(ctx, darker(belly_c, 0.25))
            ctx.set_line_width(1.5)
            ctx.stroke()
    ctx.restore()
    rgb(ctx, darker(top_c, 0.55))
    ctx.set_line_width(LW)
    ctx.stroke()
    if kind in ("orca", "dolphin", "shark"):
        h = 30 if kind == "orca" else 20
        fin(ctx, [(44, cy - 17), (56, cy - 17 - h), (62, cy - 14)], top_c)
    fin(ctx, [(34, cy + 6), (44, cy + 22), (48, cy + 6)], darker(top_c, 0.05))
    if kind == "shark":
        for k in range(3):
            ctx.move_to(30 + k * 4, cy - 8)
            ctx.line_to(29 + k * 4, cy + 4)
            rgb(ctx, darker(top_c, 0.5))
            ctx.set_line_width(1.6)
            ctx.stroke()
        eye(ctx, 18, cy - 6, 3.6, 0.8)
        ctx.move_to(8, cy + 6)
        ctx.curve_to(14, cy + 10, 20, cy + 10, 26, cy + 6)
        rgb(ctx, INK)
        ctx.set_line_width(1.6)
        ctx.stroke()
    elif kind == "whale":
        eye(ctx, 22, cy + 2, 3.6)
        ctx.move_to(30, cy - 24)
        ctx.curve_to(26, cy - 36, 20, cy - 40, 16, cy - 44)
        ctx.move_to(30, cy - 24)
        ctx.curve_to(34, cy - 36, 40, cy - 40, 44, cy - 44)
        rgb(ctx, (0.55, 0.8, 1.0))
        ctx.set_line_width(3)
        ctx.stroke()
    else:
        eye(ctx, 20, cy - 4, 3.6)
        ctx.move_to(6, cy + 3)
        ctx.curve_to(12, cy + 8, 18, cy + 7, 22, cy + 4)
        rgb(ctx, INK)
        ctx.set_line_width(1.6)
        ctx.stroke()


def tuna(ctx):
    generic_fish(ctx, (0.12, 0.18, 0.40), (0.86, 0.88, 0.95), x0=8, x1=78, top=20, bot=18, tail_span=22,
                 tail_len=16, fork=0.8, marks=stripes_h([50], (0.9, 0.8, 0.25)))
    for i in range(4):
        fin(ctx, [(60 + i * 4, 36 + i * 2), (63 + i * 4, 33 + i * 2), (64 + i * 4, 38 + i * 2)],
            (0.98, 0.85, 0.2))


def sea_specter(ctx):
    col = (0.22, 0.25, 0.42)
    ctx.move_to(14, 92)
    ctx.curve_to(10, 40, 26, 10, 50, 10)
    ctx.curve_to(74, 10, 90, 40, 86, 92)
    ctx.curve_to(76, 84, 70, 94, 62, 86)
    ctx.curve_to(54, 94, 46, 94, 38, 86)
    ctx.curve_to(30, 94, 22, 84, 14, 92)
    ctx.close_path()
    fill_stroke(ctx, vgrad(10, 92, [(0, lighter(col, 0.2)), (1, darker(col, 0.2))]), darker(col, 0.5), LW)
    for x in (38, 62):
        ellipse(ctx, x, 40, 8, 10)
        rgb(ctx, (1, 0.95, 0.6))
        ctx.fill()
        ellipse(ctx, x, 42, 3.5, 4.5)
        rgb(ctx, INK)
        ctx.fill()
    ctx.move_to(40, 62)
    ctx.curve_to(46, 70, 54, 70, 60, 62)
    rgb(ctx, (0.9, 0.9, 1.0))
    ctx.set_line_width(2.6)
    ctx.stroke()


def kappa(ctx):
    col = (0.40, 0.72, 0.35)
    ellipse(ctx, 50, 74, 24, 20)
    fill_stroke(ctx, col, darker(col, 0.5), LW)
    ellipse(ctx, 50, 76, 16, 14)
    rgb(ctx, (0.9, 0.85, 0.45))
    ctx.fill()
    ellipse(ctx, 50, 40, 26, 24)
    fill_stroke(ctx, rgrad(44, 34, 3, 30, [(0, lighter(col, 0.3)), (1, col)]), darker(col, 0.5), LW)
    for i in range(9):
        a = math.pi * (1.0 + i / 8)
        ctx.move_to(50 + math.cos(a) * 24, 28 + math.sin(a) * 12)
        ctx.line_to(50 + math.cos(a) * 30, 30 + math.sin(a) * 20)
        rgb(ctx, (0.2, 0.45, 0.3))
        ctx.set_line_width(4)
        ctx.stroke()
    ellipse(ctx, 50, 20, 14, 5)
    fill_stroke(ctx, (0.92, 0.96, 1.0), (0.4, 0.5, 0.6), 2)
    eye(ctx, 40, 40, 5)
    eye(ctx, 60, 40, 5)
    ctx.move_to(42, 52)
    ctx.line_to(50, 60)
    ctx.line_to(58, 52)
    ctx.close_path()
    fill_stroke(ctx, (1.0, 0.8, 0.2), (0.6, 0.45, 0.05), 2)


def taro(ctx):
    shell = (0.45, 0.62, 0.35)
    ellipse(ctx, 50, 66, 38, 20)
    fill_stroke(ctx, shell, darker(shell, 0.5), LW)
    for x in (34, 50, 66):
        star_path(ctx, x, 62, 7, 5.5, 6, 0)
        rgb(ctx, darker(shell, 0.25))
        ctx.fill()
    ellipse(ctx, 10, 70, 9, 7)
    fill_stroke(ctx, (0.7, 0.82, 0.5), darker(shell, 0.5), 2)
    ellipse(ctx, 8, 68, 1.8, 1.8)
    rgb(ctx, INK)
    ctx.fill()
    ellipse(ctx, 50, 30, 15, 15)
    fill_stroke(ctx, (1.0, 0.88, 0.76), (0.5, 0.35, 0.25), LW * 0.8)
    ctx.move_to(36, 26)
    ctx.curve_to(38, 12, 62, 12, 64, 26)
    ctx.curve_to(56, 20, 44, 20, 36, 26)
    rgb(ctx, (0.15, 0.1, 0.08))
    ctx.fill()
    ellipse(ctx, 50, 12, 4, 5)
    ctx.fill()
    for x in (45, 55):
        ellipse(ctx, x, 31, 1.8, 2.2)
        ctx.fill()
    ctx.move_to(46, 37)
    ctx.curve_to(48, 40, 52, 40, 54, 37)
    rgb(ctx, (0.6, 0.2, 0.2))
    ctx.set_line_width(1.8)
    ctx.stroke()
    rrect(ctx, 36, 44, 28, 8, 3)
    fill_stroke(ctx, (0.85, 0.25, 0.25), (0.5, 0.1, 0.1), 1.5)


def pirate(ctx):
    ellipse(ctx, 50, 54, 28, 26)
    fill_stroke(ctx, (0.96, 0.95, 0.9), (0.35, 0.33, 0.3), LW)
    rrect(ctx, 36, 70, 28, 18, 6)
    fill_stroke(ctx, (0.96, 0.95, 0.9), (0.35, 0.33, 0.3), LW)
    for x in (42, 50, 58):
        ctx.move_to(x, 76)
        ctx.line_to(x, 88)
        rgb(ctx, (0.35, 0.33, 0.3))
        ctx.set_line_width(1.6)
        ctx.stroke()
    for x in (39, 61):
        ellipse(ctx, x, 54, 7, 8)
        rgb(ctx, (0.15, 0.13, 0.12))
        ctx.fill()
    ctx.move_to(50, 62)
    ctx.line_to(46, 68)
    ctx.line_to(54, 68)
    ctx.close_path()
    ctx.fill()
    ctx.move_to(14, 36)
    ctx.curve_to(22, 10, 78, 10, 86, 36)
    ctx.curve_to(70, 30, 30, 30, 14, 36)
    ctx.close_path()
    fill_stroke(ctx, (0.15, 0.14, 0.18), (0.05, 0.05, 0.08), 2)
    ctx.move_to(16, 34)
    ctx.curve_to(30, 28, 70, 28, 84, 34)
    rgb(ctx, (0.95, 0.8, 0.25))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ellipse(ctx, 50, 22, 5, 4)
    rgb(ctx, WHITE)
    ctx.fill()


def leviathan(ctx):
    col = (0.35, 0.30, 0.62)
    ctx.move_to(90, 84)
    ctx.curve_to(70, 60, 86, 40, 60, 44)
    ctx.curve_to(36, 48, 52, 84, 28, 74)
    ctx.curve_to(14, 68, 18, 40, 24, 30)
    rgb(ctx, darker(col, 0.5))
    ctx.set_line_width(18)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    ctx.set_source(vgrad(20, 90, [(0, lighter(col, 0.3)), (1, col)]))
    ctx.set_line_width(13)
    ctx.stroke()
    ctx.set_line_cap(0)
    for x, y in ((60, 38), (72, 40), (48, 46)):
        fin(ctx, [(x - 4, y + 2), (x, y - 8), (x + 4, y + 2)], (0.95, 0.45, 0.5))
    ellipse(ctx, 26, 24, 14, 11)
    fill_stroke(ctx, lighter(col, 0.25), darker(col, 0.5), LW)
    for d in (-1, 1):
        ctx.move_to(30 + d * 4, 15)
        ctx.line_to(34 + d * 8, 4)
        rgb(ctx, (0.95, 0.9, 0.7))
        ctx.set_line_width(3)
        ctx.stroke()
    ellipse(ctx, 22, 22, 3.6, 3.6)
    rgb(ctx, (1, 0.85, 0.1))
    ctx.fill()
    ctx.move_to(12, 30)
    ctx.line_to(24, 30)
    rgb(ctx, INK)
    ctx.set_line_width(1.6)
    ctx.stroke()


def poseidon(ctx):
    ctx.move_to(84, 8)
    ctx.line_to(84, 92)
    rgb(ctx, (0.85, 0.65, 0.15))
    ctx.set_line_width(4)
    ctx.stroke()
    for x in (76, 84, 92):
        ctx.move_to(x, 20)
        ctx.line_to(x, 6)
        ctx.stroke()
    ctx.move_to(76, 20)
    ctx.line_to(92, 20)
    ctx.stroke()
    ellipse(ctx, 44, 44, 22, 24)
    fill_stroke(ctx, (1.0, 0.86, 0.72), (0.5, 0.35, 0.25), LW)
    ctx.move_to(22, 50)
    ctx.curve_to(20, 90, 68, 90, 66, 50)
    ctx.curve_to(60, 62, 28, 62, 22, 50)
    fill_stroke(ctx, (0.95, 0.97, 1.0), (0.55, 0.6, 0.7), 2)
    ctx.move_to(22, 34)
    ctx.line_to(26, 14)
    ctx.line_to(34, 26)
    ctx.line_to(44, 10)
    ctx.line_to(54, 26)
    ctx.line_to(62, 14)
    ctx.line_to(66, 34)
    ctx.close_path()
    fill_stroke(ctx, (1.0, 0.85, 0.25), (0.6, 0.42, 0.05), 2)
    for x in (36, 52):
        ctx.move_to(x - 4, 44)
        ctx.line_to(x + 4, 44)
        rgb(ctx, INK)
        ctx.set_line_width(2.4)
        ctx.stroke()
    ctx.move_to(38, 54)
    ctx.curve_to(42, 50, 46, 50, 50, 54)
    rgb(ctx, (0.75, 0.78, 0.85))
    ctx.set_line_width(3)
    ctx.stroke()


def lemon(ctx):
    """A lemon: one shape that tapers to a nub at each end, dimpled peel, a shine, a leaf on its
    twig."""
    yel, line = (0.99, 0.86, 0.16), (0.62, 0.46, 0.04)
    ctx.move_to(10, 57)
    ctx.curve_to(13, 53, 17, 52, 20, 49)
    ctx.curve_to(28, 30, 70, 28, 80, 48)
    ctx.curve_to(84, 51, 88, 53, 90, 57)
    ctx.curve_to(88, 61, 84, 62, 80, 64)
    ctx.curve_to(70, 84, 28, 84, 20, 64)
    ctx.curve_to(17, 62, 13, 61, 10, 57)
    ctx.close_path()
    ctx.set_source(rgrad(40, 46, 3, 46, [(0, (1, 1, 0.78)), (0.55, yel), (1, (0.90, 0.68, 0.05))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    for x, y in ((32, 62), (44, 70), (58, 68), (68, 58), (52, 56), (38, 50), (62, 44), (74, 66), (28, 70),
                 (48, 40)):
        ellipse(ctx, x, y, 1.1, 1.1)
    rgb(ctx, (0.85, 0.62, 0.05), 0.55)
    ctx.fill()
    ellipse(ctx, 38, 44, 12, 6)
    rgb(ctx, WHITE, 0.55)
    ctx.fill()
    ctx.restore()
    rgb(ctx, line)
    ctx.set_line_width(LW)
    ctx.stroke()
    # twig and leaf
    ctx.move_to(50, 34)
    ctx.curve_to(50, 28, 52, 24, 55, 22)
    rgb(ctx, (0.45, 0.32, 0.15))
    ctx.set_line_width(2.6)
    ctx.stroke()
    ctx.move_to(55, 22)
    ctx.curve_to(60, 10, 76, 8, 82, 14)
    ctx.curve_to(76, 24, 64, 26, 55, 22)
    ctx.close_path()
    fill_stroke(ctx, vgrad(10, 26, [(0, (0.5, 0.82, 0.35)), (1, (0.28, 0.6, 0.22))]), (0.13, 0.38, 0.1), 2)
    ctx.move_to(57, 21)
    ctx.curve_to(64, 17, 72, 14, 79, 14)
    rgb(ctx, (0.18, 0.45, 0.14), 0.8)
    ctx.set_line_width(1.2)
    ctx.stroke()


def _lgrad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c, *a in stops:
        g.add_color_stop_rgba(off, c[0], c[1], c[2], a[0] if a else 1.0)
    return g


def _polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def shell(ctx):
    """A scallop: a fan of ribs with a scalloped rim, the two ears at its hinge, growth rings, a
    rainbow sheen across the ribs and a shine."""
    col, line = (1.0, 0.66, 0.64), (0.62, 0.26, 0.28)
    hx, hy, rx, ry = 50, 80, 44, 58
    ribs = 9
    a0, a1 = math.radians(198), math.radians(342)

    def at(a, k=1.0):
        return hx + math.cos(a) * rx * k, hy + math.sin(a) * ry * k

    # the ears either side of the hinge, behind the fan
    _polygon(ctx, [(50, 74), (28, 76), (26, 86), (30, 90), (70, 90), (74, 86), (72, 76)])
    fill_stroke(ctx, vgrad(74, 90, [(0, lighter(col, 0.25)), (1, darker(col, 0.08))]), line, LW * 0.8)
    for x in (32, 37, 63, 68):
        ctx.move_to(x, 79)
        ctx.line_to(x + (1 if x < 50 else -1), 88)
    rgb(ctx, line, 0.45)
    ctx.set_line_width(1.1)
    ctx.stroke()

    def fan():
        ctx.move_to(hx, hy + 6)
        ctx.line_to(*at(a0, 0.9))
        step = (a1 - a0) / ribs
        for k in range(ribs):
            m = a0 + step * (k + 0.5)
            e = a0 + step * (k + 1)
            bx, by = at(m, 1.1)
            ex, ey = at(e, 1.0 if k < ribs - 1 else 0.9)
            sx, sy = at(a0 + step * k, 1.0 if k else 0.9)
            ctx.curve_to(sx + (bx - sx) * 0.5 + (bx - hx) * 0.02, sy + (by - sy) * 0.6 - 2,
                         bx + (ex - bx) * 0.5 + (bx - hx) * 0.02, by + (ey - by) * 0.4 - 2, ex, ey)
        ctx.close_path()

    fan()
    ctx.set_source(rgrad(hx - 12, hy - 46, 4, 70, [(0, (1.0, 0.90, 0.86)), (0.45, lighter(col, 0.1)),
                                                    (1, darker(col, 0.1))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    step = (a1 - a0) / ribs
    # every other rib a shade deeper, so the fan reads as ribbed even when small
    for k in range(ribs):
        if k % 2:
            continue
        ctx.move_to(hx, hy + 4)
        ctx.line_to(*at(a0 + step * k + step * 0.12, 1.3))
        ctx.line_to(*at(a0 + step * (k + 1) - step * 0.12, 1.3))
        ctx.close_path()
        rgb(ctx, darker(col, 0.25), 0.35)
        ctx.fill()
    # the rainbow sheen the shell is kept for
    ctx.rectangle(0, 0, 100, 100)
    ctx.set_source(_lgrad(16, 30, 84, 58, [(0, (0.7, 0.8, 1.0), 0), (0.3, (0.70, 0.82, 1.0), 0.35),
                                            (0.5, (0.80, 1.0, 0.80), 0.3), (0.7, (1.0, 0.95, 0.6), 0.35),
                                            (1, (1.0, 0.95, 0.6), 0)]))
    ctx.fill()
    # growth rings, scalloped like the rim
    for ring in (0.42, 0.64, 0.84):
        for k in range(ribs):
            s, e = a0 + step * k, a0 + step * (k + 1)
            sx, sy = at(s, ring)
            mx, my = at((s + e) / 2, ring * 1.05)
            ex, ey = at(e, ring)
            ctx.move_to(sx, sy)
            ctx.curve_to(mx - (ex - sx) * 0.25, my - (ey - sy) * 0.25, mx + (ex - sx) * 0.25,
                         my + (ey - sy) * 0.25, ex, ey)
        rgb(ctx, line, 0.25)
        ctx.set_line_width(1.1)
        ctx.stroke()
    # rib grooves with a lit edge beside each
    for k in range(1, ribs):
        a = a0 + step * k
        ctx.move_to(*at(a, 0.2))
        ctx.line_to(*at(a, 1.05))
        rgb(ctx, line, 0.55)
        ctx.set_line_width(1.5)
        ctx.stroke()
        ctx.move_to(*at(a + 0.035, 0.22))
        x, y = at(a + 0.035, 1.0)
        ctx.line_to(x, y)
        rgb(ctx, WHITE, 0.45)
        ctx.set_line_width(1.1)
        ctx.stroke()
    ellipse(ctx, 34, 38, 9, 5)
    rgb(ctx, WHITE, 0.6)
    ctx.fill()
    ctx.restore()
    fan()
    outline_round(ctx, line)
    sparkle(ctx, 80, 20, 6)


def rose(ctx):
    """A red rose: a stem with a thorn and two veined leaves, outer petals around a cupped bud."""
    ctx.move_to(50, 54)
    ctx.curve_to(46, 70, 54, 80, 50, 96)
    rgb(ctx, (0.16, 0.45, 0.2))
    ctx.set_line_width(4.4)
    ctx.stroke()
    ctx.move_to(49, 82)
    ctx.line_to(44, 80)
    ctx.line_to(49.5, 78)
    rgb(ctx, (0.16, 0.45, 0.2))
    ctx.fill()
    for sx in (-1, 1):
        ctx.move_to(50, 72)
        ctx.curve_to(50 + sx * 8, 60, 50 + sx * 22, 62, 50 + sx * 26, 70)
        ctx.curve_to(50 + sx * 18, 78, 50 + sx * 6, 78, 50, 72)
        fill_stroke(ctx, vgrad(60, 78, [(0, (0.45, 0.78, 0.35)), (1, (0.25, 0.58, 0.22))]), (0.12, 0.36, 0.1), 1.8)
        ctx.move_to(50 + sx * 2, 72)
        ctx.curve_to(50 + sx * 10, 68, 50 + sx * 18, 68, 50 + sx * 24, 70)
        rgb(ctx, (0.12, 0.36, 0.1), 0.7)
        ctx.set_line_width(1)
        ctx.stroke()
    col, line = (0.90, 0.15, 0.28), (0.45, 0.05, 0.12)
    for k in range(5):  # outer petals
        a = -math.pi / 2 + k * 2 * math.pi / 5
        ctx.save()
        ctx.translate(50 + math.cos(a) * 13, 38 + math.sin(a) * 11)
        ctx.rotate(a + math.pi / 2)
        ellipse(ctx, 0, 0, 13, 11)
        ctx.restore()
        fill_stroke(ctx, rgrad(50, 38, 4, 28, [(0, lighter(col, 0.1)), (1, darker(col, 0.2))]), line, 2.2)
    ellipse(ctx, 50, 37, 15, 14)
    fill_stroke(ctx, rgrad(46, 31, 2, 18, [(0, lighter(col, 0.35)), (1, col)]), line, 2.2)
    ctx.move_to(50, 37)
    for k in range(16):
        a = k * 0.75
        r = 1.5 + k * 0.7
        ctx.line_to(50 + math.cos(a) * r, 37 + math.sin(a) * r * 0.9)
    rgb(ctx, line, 0.8)
    ctx.set_line_width(1.8)
    ctx.stroke()
    ellipse(ctx, 44, 30, 4, 2.4)
    rgb(ctx, WHITE, 0.5)
    ctx.fill()
    sparkle(ctx, 78, 14, 6)


def pearl(ctx):
    """A pearl in its open oyster: the lid's pearly inside behind it, the pearl with its soft
    shadow, a rosy sheen and catch lights, the ribbed lower shell in front."""
    col, line = (0.66, 0.58, 0.78), (0.32, 0.26, 0.44)
    nacre = [(0, (1.0, 0.97, 1.0)), (0.45, (0.93, 0.88, 0.98)), (0.75, (0.84, 0.90, 1.0)),
             (1, (0.96, 0.84, 0.92))]

    def scallops(x0, x1, y, n, depth):
        """A rim of n small waves from x0 to x1, bulging up by depth."""
        w = (x1 - x0) / n
        for k in range(n):
            xa = x0 + k * w
            ctx.curve_to(xa + w * 0.2, y - depth, xa + w * 0.8, y - depth, xa + w, y)

    # the lid, open behind the pearl: its outer edge, then its nacre inside
    ctx.move_to(12, 58)
    ctx.curve_to(8, 30, 26, 12, 50, 12)
    ctx.curve_to(74, 12, 92, 30, 88, 58)
    ctx.close_path()
    fill_stroke(ctx, vgrad(12, 58, [(0, lighter(col, 0.2)), (1, col)]), line, LW)
    ctx.move_to(18, 58)
    ctx.curve_to(15, 34, 30, 18, 50, 18)
    ctx.curve_to(70, 18, 85, 34, 82, 58)
    ctx.close_path()
    ctx.set_source(rgrad(42, 30, 2, 44, nacre))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for k in range(7):
        a = math.pi * (1.1 + k * 0.8 / 6)
        ctx.move_to(50, 62)
        ctx.line_to(50 + math.cos(a) * 44, 62 + math.sin(a) * 48)
    rgb(ctx, (0.72, 0.66, 0.86), 0.35)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.restore()
    # the lower shell's inside, where the pearl lies, and the pearl's shadow on it
    ellipse(ctx, 50, 63, 36, 7)
    ctx.set_source(vgrad(54, 70, [(0, (0.80, 0.76, 0.92)), (1, (0.96, 0.92, 1.0))]))
    ctx.fill()
    ellipse(ctx, 53, 62, 17, 4)
    rgb(ctx, (0.35, 0.28, 0.5), 0.35)
    ctx.fill()
    # the pearl
    px, py, pr = 50, 45, 17
    ellipse(ctx, px, py, pr, pr)
    ctx.set_source(rgrad(px - 6, py - 7, 1, pr * 1.25, [(0, WHITE), (0.45, (0.97, 0.95, 0.98)),
                                                         (0.8, (0.86, 0.82, 0.92)), (1, (0.72, 0.68, 0.84))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    ctx.set_source(rgrad(px + 4, py + 5, pr * 0.5, pr * 1.1, [(0, (1.0, 0.8, 0.9), 0), (0.8, (1.0, 0.75, 0.88), 0.4),
                                                               (1, (0.8, 0.9, 1.0), 0.5)]))
    ctx.fill_preserve()
    ctx.restore()
    rgb(ctx, (0.46, 0.42, 0.6))
    ctx.set_line_width(LW * 0.6)
    ctx.stroke()
    ellipse(ctx, px - 6, py - 7, 5, 3.4)
    rgb(ctx, WHITE)
    ctx.fill()
    ellipse(ctx, px + 7, py + 8, 2.4, 1.4)
    rgb(ctx, WHITE, 0.75)
    ctx.fill()
    # the lower shell in front, ribbed, with a waved lip that hides the pearl's lower side
    ctx.move_to(10, 64)
    scallops(10, 90, 66, 8, 4)
    ctx.curve_to(92, 78, 74, 90, 50, 90)
    ctx.curve_to(26, 90, 8, 78, 10, 64)
    ctx.close_path()
    ctx.set_source(vgrad(58, 90, [(0, lighter(col, 0.35)), (0.5, col), (1, darker(col, 0.15))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for k in range(9):
        a = math.pi * (1.12 + k * 0.76 / 8)
        ctx.move_to(50, 104)
        ctx.line_to(50 + math.cos(a) * 60, 104 + math.sin(a) * 46)
    rgb(ctx, darker(col, 0.35), 0.5)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.move_to(16, 70)
    ctx.curve_to(30, 74, 70, 74, 84, 70)
    rgb(ctx, WHITE, 0.55)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()
    ctx.move_to(10, 64)
    scallops(10, 90, 66, 8, 4)
    ctx.curve_to(92, 78, 74, 90, 50, 90)
    ctx.curve_to(26, 90, 8, 78, 10, 64)
    ctx.close_path()
    outline_round(ctx, line)
    sparkle(ctx, 88, 14, 6)


def jewel(ctx):
    """A cut sapphire: crown and pavilion facets each in their own shade of blue (lit from the upper
    left like every other drawing), bright edges between them, a glint on the table and sparkles."""
    col = (0.25, 0.55, 0.98)
    line = darker(col, 0.55)
    t0, tm, t1 = (30, 24), (50, 24), (70, 24)
    g = [(12, 42), (38, 42), (62, 42), (88, 42)]
    culet = (50, 90)
    crown = [((g[0], t0, g[1]), 0.55), ((t0, tm, g[1]), 0.8), ((tm, g[2], g[1]), 0.2),
             ((tm, t1, g[2]), 0.45), ((t1, g[3], g[2]), -0.05)]
    rim = [(12, 42), (25, 42), (38, 42), (50, 42), (62, 42), (75, 42), (88, 42)]
    pavilion = [0.35, -0.1, 0.2, -0.3, 0.0, -0.42]

    def shade(t):
        return lighter(col, t) if t >= 0 else darker(col, -t)

    for pts, t in crown:
        _polygon(ctx, pts)
        ys = [p[1] for p in pts]
        ctx.set_source(vgrad(min(ys), max(ys), [(0, shade(t + 0.12)), (1, shade(t - 0.08))]))
        ctx.fill()
    for k, t in enumerate(pavilion):
        _polygon(ctx, [rim[k], rim[k + 1], culet])
        ctx.set_source(vgrad(42, 90, [(0, shade(t + 0.12)), (1, shade(t - 0.3))]))
        ctx.fill()
    # bright edges between the facets
    for pts, _ in crown:
        _polygon(ctx, pts)
    for k in range(1, 6):
        ctx.move_to(*rim[k])
        ctx.line_to(*culet)
    ctx.move_to(*g[0])
    ctx.line_to(*g[3])
    rgb(ctx, lighter(col, 0.7), 0.7)
    ctx.set_line_width(1.2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    # a light streak across the pavilion, and the glint on the table
    ctx.save()
    _polygon(ctx, [g[0], t0, t1, g[3], culet])
    ctx.clip()
    _polygon(ctx, [(28, 42), (36, 42), (58, 84), (53, 88)])
    rgb(ctx, WHITE, 0.3)
    ctx.fill()
    _polygon(ctx, [(33, 26), (46, 26), (38, 37)])
    rgb(ctx, WHITE, 0.75)
    ctx.fill()
    ctx.restore()
    _polygon(ctx, [g[0], t0, t1, g[3], culet])
    rgb(ctx, line)
    ctx.set_line_width(LW)
    ctx.stroke()
    ctx.set_line_join(cairo.LINE_JOIN_MITER)
    sparkle(ctx, 76, 18, 8)
    sparkle(ctx, 35, 56, 4.5)


def moonrock(ctx):
    """A lump of the moon: a knobbly outline, lit from the upper left, craters with a shaded wall
    and a lit rim, fine speckles and pale gold sparkles. No soft glow around it: the book tints an
    unknown catch black, and a glow would turn into a smudge."""
    col, line = (0.84, 0.82, 0.68), (0.42, 0.38, 0.26)

    def lump():
        ctx.move_to(18, 58)
        ctx.curve_to(12, 40, 22, 22, 40, 20)
        ctx.curve_to(48, 14, 60, 14, 66, 20)
        ctx.curve_to(82, 24, 90, 40, 86, 56)
        ctx.curve_to(88, 70, 78, 84, 62, 84)
        ctx.curve_to(52, 90, 34, 88, 28, 80)
        ctx.curve_to(20, 76, 16, 68, 18, 58)
        ctx.close_path()

    lump()
    ctx.set_source(rgrad(40, 36, 3, 60, [(0, (1.0, 0.99, 0.9)), (0.5, col), (1, darker(col, 0.3))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for x, y, r in ((40, 42, 9), (64, 60, 11), (36, 68, 6), (66, 32, 5), (52, 78, 4)):
        # the crater's far wall in shadow, its near rim catching the light
        ellipse(ctx, x, y, r, r * 0.85)
        rgb(ctx, darker(col, 0.22))
        ctx.fill()
        ellipse(ctx, x + r * 0.18, y + r * 0.16, r * 0.8, r * 0.66)
        rgb(ctx, darker(col, 0.08))
        ctx.fill()
        ctx.arc(x, y, r * 1.05, math.radians(20), math.radians(160))
        rgb(ctx, (1.0, 0.99, 0.9), 0.9)
        ctx.set_line_width(1.4)
        ctx.stroke()
    for x, y in ((28, 50), (54, 28), (76, 46), (48, 58), (26, 62), (74, 74), (58, 44), (44, 30)):
        ellipse(ctx, x, y, 1.1, 1.1)
        rgb(ctx, darker(col, 0.3), 0.6)
        ctx.fill()
    ellipse(ctx, 32, 32, 7, 4)
    rgb(ctx, WHITE, 0.55)
    ctx.fill()
    ctx.restore()
    lump()
    outline_round(ctx, line)
    sparkle(ctx, 84, 18, 7, (1, 0.95, 0.6))
    sparkle(ctx, 14, 26, 4.5, (1, 0.95, 0.6))


CATCHES = {
    0: sardine, 1: dried_fish, 2: saury, 3: shrimp, 4: squid, 5: octopus, 6: crab, 7: mackerel,
    8: salmon, 9: eel, 10: bonito, 11: puffer, 12: empty_can, 13: bottle, 14: boot, 15: doll,
    16: necklace, 17: ring, 18: clione, 19: coelacanth, 20: anglerfish, 21: alfonsin, 22: oarfish,
    23: lambda ctx: squid(ctx, (0.88, 0.30, 0.28), big=True), 24: mullet,
    25: lambda ctx: whale_like(ctx, (0.08, 0.08, 0.12), (0.95, 0.95, 0.97), "orca"),
    26: lambda ctx: whale_like(ctx, (0.45, 0.62, 0.82), (0.85, 0.9, 0.97), "dolphin"),
    27: lambda ctx: whale_like(ctx, (0.50, 0.56, 0.64), (0.92, 0.93, 0.95), "shark"), 28: tuna,
    29: lambda ctx: whale_like(ctx, (0.28, 0.42, 0.70), (0.78, 0.86, 0.95), "whale"),
    30: sea_specter, 31: kappa, 32: taro, 33: pirate, 34: leviathan, 35: poseidon, 36: lemon, 37: shell,
    38: rose, 39: pearl, 40: jewel, 41: moonrock,
}


def rarity_aura(ctx, rare, size):
    if rare <= 0:
        return
    col = RARITY[rare]
    c = size / 2
    ellipse(ctx, c, c, c, c)
    ctx.set_source(rgrad(c, c, c * 0.2, c, [(0, col, 0.55), (0.7, col, 0.25), (1, col, 0)]))
    ctx.fill()


def rarity_sparkles(ctx, rare, size):
    if rare < 4:
        return
    s = size / 100
    for x, y, r in ((84, 16, 9), (14, 82, 7), (90, 74, 5)):
        sparkle(ctx, x * s, y * s, r * s, (1, 1, 0.85))


# The pier's catches keep this much of their square clear (the outer slots sit on the screen's
# edges) and stand on a pale rim, so a dark fish reads on the dark boards of the night.
PIER_MARGIN = 0.12
RIM_COLOUR = (1.0, 0.98, 0.9, 0.85)


def catch_picture(ctx, index, size, aura=True):
    rare = FISH_RARE[index] if index < len(FISH_RARE) else 0
    if aura:
        rarity_aura(ctx, rare, size)
    margin = PIER_MARGIN if aura else 0.08
    ctx.push_group()
    ctx.translate(size * margin, size * margin)
    ctx.scale(size * (1 - 2 * margin) / 100, size * (1 - 2 * margin) / 100)
    CATCHES.get(index, sardine)(ctx)
    drawing = ctx.pop_group()
    if aura:
        rim = size * 0.045
        for k in range(12):
            a = 2 * math.pi * k / 12
            ctx.save()
            ctx.translate(rim * math.cos(a), rim * math.sin(a))
            ctx.set_source_rgba(*RIM_COLOUR)
            ctx.mask(drawing)
            ctx.restore()
    ctx.set_source(drawing)
    ctx.paint()
    rarity_sparkles(ctx, rare, size)


def fitted_picture(ctx, index, size, fill=0.86, most=1.6):
    """The drawing scaled so its ink fills `fill` of the square, centred: the book shows these
    pictures shrunk into small slots, where a thin fish drawn at its pier size looks lost.
    `most` caps the enlargement so small objects stay smaller than big fish. No sparkles: the
    book tints unknown fish black, and the picture must then be one clean shape."""
    probe = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    CATCHES.get(index, sardine)(cairo.Context(probe))
    x, y, w, h = probe.ink_extents()
    base = size * 0.84 / 100
    scale = min(size * fill / max(w, h, 1), base * most) if w > 0 and h > 0 else base
    ctx.save()
    ctx.translate(size / 2, size / 2)
    ctx.scale(scale, scale)
    ctx.translate(-(x + w / 2), -(y + h / 2))
    CATCHES.get(index, sardine)(ctx)
    ctx.restore()


def fish(ctx, w, h, index, aura=True):
    if not aura:
        fitted_picture(ctx, index, w)
        return
    catch_picture(ctx, index, w, aura)


def can_big(ctx, w, h):
    can(ctx, w / 2, h / 2 + 4, w * 0.34)
    sparkle(ctx, w * 0.78, h * 0.22, w * 0.07)


# ---- bait, rods and special items ---------------------------------------------------------------

ESA_COLORS = [(0.95, 0.55, 0.6), (0.6, 0.65, 0.75), (0.25, 0.35, 0.7), (0.85, 0.45, 0.35), (0.8, 0.5, 0.95)]


def plus_badge(ctx, size):
    s = size / 36
    ellipse(ctx, 29 * s, 8 * s, 7 * s, 7 * s)
    fill_stroke(ctx, (1, 0.55, 0.15), WHITE, 1.4 * s)
    text(ctx, "+", 29 * s, 8 * s, 11 * s, WHITE)


def esa(ctx, w, h, index):
    kind = index % 5
    col = ESA_COLORS[kind]
    s = w / 100
    ctx.save()
    ctx.scale(s, s)
    ellipse(ctx, 50, 50, 46, 46)
    ctx.set_source(rgrad(50, 50, 10, 46, [(0, (1, 1, 1), 0.9), (1, lighter(col, 0.6), 0.9)]))
    ctx.fill()
    thick = 16 if kind == 3 else 11
    ctx.move_to(18, 66)
    ctx.curve_to(28, 30, 44, 80, 56, 46)
    ctx.curve_to(64, 26, 78, 36, 82, 30)
    rgb(ctx, darker(col, 0.45))
    ctx.set_line_width(thick + 5)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    if kind == 4:
        g = vgrad(26, 76, [(0, (1, 0.5, 0.5)), (0.33, (1, 0.9, 0.4)), (0.66, (0.5, 0.9, 0.6)),
                           (1, (0.5, 0.6, 1.0))])
        ctx.set_source(g)
    else:
        rgb(ctx, col)
    ctx.set_line_width(thick)
    ctx.stroke()
    ctx.set_line_cap(0)
    for t in (0.3, 0.5, 0.7):
        x = 18 + 64 * t
        ctx.move_to(x - 1, 40 + 10 * math.sin(t * 9))
        ctx.line_to(x + 2, 46 + 10 * math.sin(t * 9))
    rgb(ctx, darker(col, 0.3), 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    ellipse(ctx, 83, 29, 2.5, 2.5)
    rgb(ctx, INK)
    ctx.fill()
    if kind == 1:
        ctx.arc(24, 30, 12, math.pi, 2 * math.pi)
        rgb(ctx, (0.85, 0.15, 0.15))
        ctx.set_line_width(7)
        ctx.stroke()
        for x in (12, 36):
            ctx.rectangle(x - 3.5, 30, 7, 8)
            rgb(ctx, (0.85, 0.85, 0.9))
            ctx.fill()
    if kind == 2:
        for x, y in ((20, 22), (74, 70), (40, 18)):
            ellipse(ctx, x, y, 3, 3)
            rgb(ctx, (0.6, 0.9, 1.0))
            ctx.fill()
    if kind == 4:
        sparkle(ctx, 26, 26, 8, (1, 0.95, 0.5))
    ctx.restore()
    if index >= 5:
        plus_badge(ctx, w)


SAO_COLORS = [(0.55, 0.38, 0.2), (0.3, 0.55, 0.85), (0.3, 0.3, 0.35), (0.85, 0.25, 0.25), (0.95, 0.75, 0.2)]


def sao(ctx, w, h, index):
    kind = index % 5
    col = SAO_COLORS[kind]
    s = w / 100
    ctx.save()
    ctx.scale(s, s)
    ellipse(ctx, 50, 50, 46, 46)
    ctx.set_source(rgrad(50, 50, 10, 46, [(0, (1, 1, 1), 0.9), (1, lighter(col, 0.6), 0.9)]))
    ctx.fill()
    if kind == 0:
        ctx.move_to(16, 86)
        ctx.curve_to(40, 60, 50, 40, 86, 12)
        rgb(ctx, darker(col, 0.4))
        ctx.set_line_width(9)
        ctx.stroke_preserve()
        rgb(ctx, col)
        ctx.set_line_width(6)
        ctx.stroke()
        ctx.move_to(48, 48)
        ctx.curve_to(56, 46, 62, 52, 66, 50)
        ctx.set_line_width(4)
        ctx.stroke()
        ellipse(ctx, 68, 48, 6, 3)
        rgb(ctx, (0.4, 0.75, 0.35))
        ctx.fill()
    else:
        thick = 4 + kind
        ctx.move_to(18, 84)
        ctx.line_to(84, 14)
        rgb(ctx, darker(col, 0.45))
        ctx.set_line_width(thick + 3)
        ctx.stroke_preserve()
        rgb(ctx, col)
        ctx.set_line_width(thick)
        ctx.stroke()
        ctx.move_to(18, 84)
        ctx.line_to(36, 65)
        rgb(ctx, (0.2, 0.15, 0.1))
        ctx.set_line_width(thick + 4)
        ctx.stroke()
        ellipse(ctx, 36, 72, 8, 8)
        fill_stroke(ctx, (0.8, 0.82, 0.86), (0.3, 0.3, 0.35), 2)
        ctx.move_to(84, 14)
        ctx.curve_to(90, 40, 88, 60, 86, 72)
        rgb(ctx, (0.3, 0.3, 0.3))
        ctx.set_line_width(1.5)
        ctx.stroke()
        if kind == 4:
            sparkle(ctx, 70, 22, 8, (1, 0.95, 0.6))
            sparkle(ctx, 56, 44, 5, (1, 0.95, 0.6))
    ctx.restore()
    if index >= 5:
        plus_badge(ctx, w)


def special_item(ctx, index, size):
    s = size / 100
    ctx.save()
    ctx.scale(s, s)
    if index == 0:
        ctx.move_to(62, 12)
        ctx.line_to(62, 62)
        ctx.curve_to(62, 88, 24, 88, 24, 62)
        ctx.line_to(34, 54)
        rgb(ctx, (0.6, 0.42, 0.02))
        ctx.set_line_width(12)
        ctx.set_line_cap(1)
        ctx.stroke_preserve()
        ctx.set_source(vgrad(10, 90, [(0, (1, 0.95, 0.6)), (1, (0.95, 0.7, 0.1))]))
        ctx.set_line_width(7)
        ctx.stroke()
        ctx.set_line_cap(0)
        ellipse(ctx, 62, 12, 7, 7)
        rgb(ctx, (0.6, 0.42, 0.02))
        ctx.set_line_width(4)
        ctx.stroke()
        sparkle(ctx, 82, 30, 9)
    elif index == 1:
        rrect(ctx, 26, 22, 48, 66, 8)
        fill_stroke(ctx, vgrad(22, 88, [(0, (1, 0.45, 0.5)), (1, (0.8, 0.15, 0.25))]), (0.5, 0.05, 0.1), 3)
        ctx.move_to(38, 22)
        ctx.curve_to(38, 4, 62, 4, 62, 22)
        rgb(ctx, (0.95, 0.8, 0.2))
        ctx.set_line_width(4)
        ctx.stroke()
        rrect(ctx, 34, 36, 32, 40, 4)
        rgb(ctx, (1, 0.95, 0.8))
        ctx.fill()
        text(ctx, "福", 50, 56, 24, (0.8, 0.15, 0.2))
    elif index == 2:
        rrect(ctx, 12, 34, 76, 54, 8)
        fill_stroke(ctx, vgrad(34, 88, [(0, (0.55, 0.82, 1.0)), (1, (0.2, 0.5, 0.85))]), (0.1, 0.3, 0.55), 3)
        rrect(ctx, 8, 24, 84, 16, 5)
        fill_stroke(ctx, (0.95, 0.97, 1.0), (0.1, 0.3, 0.55), 3)
        rrect(ctx, 38, 14, 24, 12, 4)
        fill_stroke(ctx, (0.95, 0.97, 1.0), (0.1, 0.3, 0.55), 3)
        star_path(ctx, 50, 62, 14, 5, 6, 0)
        rgb(ctx, WHITE)
        ctx.fill()
    elif index == 3:
        ellipse(ctx, 46, 56, 30, 30)
        fill_stroke(ctx, rgrad(40, 50, 3, 32, [(0, (0.9, 0.92, 0.95)), (1, (0.5, 0.55, 0.62))]), (0.25, 0.28, 0.32), 3)
        ellipse(ctx, 46, 56, 14, 14)
        fill_stroke(ctx, (0.3, 0.6, 0.95), (0.15, 0.3, 0.55), 2.5)
        ctx.move_to(46, 56)
        ctx.line_to(84, 40)
        rgb(ctx, (0.25, 0.28, 0.32))
        ctx.set_line_width(5)
        ctx.stroke()
        ellipse(ctx, 86, 40, 6, 6)
        fill_stroke(ctx, (1, 0.8, 0.2), (0.5, 0.35, 0.05), 2)
        ctx.move_to(66, 8)
        ctx.line_to(56, 28)
        ctx.line_to(66, 28)
        ctx.line_to(58, 46)
        rgb(ctx, (1, 0.85, 0.1))
        ctx.set_line_width(4)
        ctx.stroke()
    else:
        n = index - 3
        hues = [(0.95, 0.35, 0.3), (0.3, 0.7, 0.95), (0.35, 0.8, 0.4), (0.95, 0.7, 0.2), (0.75, 0.45, 0.95)]
        col = hues[(n - 1) % 5]
        ctx.move_to(38, 10)
        ctx.line_to(62, 10)
        ctx.line_to(62, 26)
        ctx.curve_to(76, 32, 76, 40, 76, 50)
        ctx.line_to(76, 84)
        ctx.curve_to(76, 92, 24, 92, 24, 84)
        ctx.line_to(24, 50)
        ctx.curve_to(24, 40, 24, 32, 38, 26)
        ctx.close_path()
        fill_stroke(ctx, vgrad(10, 92, [(0, lighter(col, 0.45)), (1, col)]), darker(col, 0.5), 3)
        rrect(ctx, 36, 4, 28, 10, 3)
        fill_stroke(ctx, (0.9, 0.9, 0.92), darker(col, 0.5), 2)
        rrect(ctx, 30, 46, 40, 30, 4)
        rgb(ctx, WHITE)
        ctx.fill()
        text(ctx, str(n), 50, 62, 24, darker(col, 0.35))
        ctx.move_to(30, 32)
        ctx.line_to(30, 84)
        rgb(ctx, WHITE, 0.45)
        ctx.set_line_width(4)
        ctx.stroke()
    ctx.restore()


def special(ctx, w, h, index):
    s = w / 100
    ellipse(ctx, w / 2, h / 2, w / 2 - 1, h / 2 - 1)
    ctx.set_source(rgrad(w / 2, h / 2, 2, w / 2, [(0, WHITE, 0.95), (1, (1, 0.92, 0.75), 0.95)]))
    ctx.fill()
    ctx.save()
    ctx.translate(10 * s, 10 * s)
    special_item(ctx, index, w * 0.8)
    ctx.restore()
