"""The game's application icon: the cat with its rod and a caught fish on a sea-coloured rounded
square. Drawn on a 64-point board and scaled to every pixel size; below 40 pixels the drawing drops
the small parts (whiskers, hat band, waves) and thickens the outlines so it still reads at 16."""

import math

from .base import INK, WHITE, ellipse, fill_stroke, lighter, rgb, rgrad, rrect, vgrad
from .cat import CREAM, FUR, FUR_DARK, LINE, PINK

SEA_TOP = (0.38, 0.80, 0.96)
SEA_BOTTOM = (0.05, 0.38, 0.70)
FISH_BODY = (0.55, 0.78, 0.95)
FISH_BELLY = (0.92, 0.97, 1.0)


def _board(ctx, small):
    rrect(ctx, 1, 1, 62, 62, 14)
    ctx.set_source(vgrad(1, 63, [(0, SEA_TOP), (0.62, (0.16, 0.58, 0.86)), (1, SEA_BOTTOM)]))
    ctx.fill()
    if small:
        return
    for k, y in enumerate((46, 53)):
        ctx.move_to(4, y)
        for i in range(6):
            x = 4 + i * 10
            ctx.curve_to(x + 2.5, y - 2.5, x + 7.5, y - 2.5, x + 10, y)
        rgb(ctx, WHITE, 0.35 - k * 0.12)
        ctx.set_line_width(1.6)
        ctx.stroke()
    rrect(ctx, 1.5, 1.5, 61, 61, 13.5)
    rgb(ctx, WHITE, 0.35)
    ctx.set_line_width(1.2)
    ctx.stroke()


def _rod_and_line(ctx, small, fish_x, fish_y):
    ctx.move_to(31, 47)
    ctx.curve_to(40, 26, 48, 14, 56, 8)
    rgb(ctx, (0.35, 0.2, 0.08))
    ctx.set_line_width(5.0 if small else 3.6)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    rgb(ctx, (0.95, 0.72, 0.40))
    ctx.set_line_width(2.6 if small else 1.8)
    ctx.stroke()
    ctx.move_to(56, 8)
    ctx.line_to(fish_x, fish_y - 7)
    rgb(ctx, WHITE)
    ctx.set_line_width(1.8 if small else 1.0)
    ctx.stroke()
    ctx.set_line_cap(0)


def _fish(ctx, cx, cy, small):
    """A fish hanging head down from the line, tail up."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.pi / 2)
    if small:
        ctx.scale(1.3, 1.3)
    lw = 2.0 if small else 1.2
    ctx.move_to(5, 0)
    ctx.line_to(11, -5)
    ctx.line_to(11, 5)
    ctx.close_path()
    fill_stroke(ctx, FISH_BODY, INK, lw)
    ellipse(ctx, -1, 0, 8, 5)
    fill_stroke(ctx, vgrad(-5, 5, [(0, FISH_BODY), (1, FISH_BELLY)]), INK, lw)
    ellipse(ctx, -5, -1.2, 1.5 if small else 1.2, 1.5 if small else 1.2)
    rgb(ctx, INK)
    ctx.fill()
    ctx.restore()


def _cat(ctx, small):
    cx, cy, r = 24, 34, 15
    lw = 2.4 if small else 1.5
    ellipse(ctx, cx, 58, 16, 11)
    fill_stroke(ctx, FUR, LINE, lw)
    for x0, x1, xt in ((cx - r * 1.0, cx - r * 0.2, cx - r * 0.85), (cx + r * 1.0, cx + r * 0.2, cx + r * 0.85)):
        ctx.move_to(x0, cy - r * 0.3)
        ctx.line_to(xt, cy - r * 1.3)
        ctx.line_to(x1, cy - r * 0.85)
        ctx.close_path()
        fill_stroke(ctx, FUR, LINE, lw)
        if not small:
            ctx.move_to(x0 + (xt - x0) * 0.35, cy - r * 0.45)
            ctx.line_to(xt + (x0 + x1 - 2 * xt) * 0.12, cy - r * 1.05)
            ctx.line_to(x1 + (xt - x1) * 0.35, cy - r * 0.8)
            ctx.close_path()
            rgb(ctx, PINK)
            ctx.fill()
    ellipse(ctx, cx, cy, r * 1.12, r * 0.95)
    fill_stroke(ctx, rgrad(cx - 4, cy - 5, 1, r * 1.3, [(0, lighter(FUR, 0.3)), (1, FUR)]), LINE, lw)
    ellipse(ctx, cx, cy + r * 0.42, r * 0.58, r * 0.38)
    rgb(ctx, CREAM)
    ctx.fill()
    if not small:
        for dx in (-4, 0, 4):
            ctx.move_to(cx + dx, cy - r * 0.9)
            ctx.line_to(cx + dx * 0.8, cy - r * 0.6)
        rgb(ctx, FUR_DARK)
        ctx.set_line_width(1.4)
        ctx.stroke()
    # eyes: big happy arcs read at every size
    rgb(ctx, INK)
    ctx.set_line_cap(1)
    ctx.set_line_width(2.6 if small else 1.8)
    for sx in (-1, 1):
        ctx.arc(cx + sx * 6, cy + 1.2, 3.2, math.pi * 1.1, math.pi * 1.9)
        ctx.stroke()
    ellipse(ctx, cx, cy + 4.5, 1.8, 1.3)
    rgb(ctx, (0.9, 0.4, 0.45))
    ctx.fill()
    if not small:
        rgb(ctx, INK)
        ctx.set_line_width(1.1)
        ctx.arc(cx - 1.6, cy + 6, 1.6, 0, math.pi * 0.9)
        ctx.stroke()
        ctx.arc(cx + 1.6, cy + 6, 1.6, math.pi * 0.1, math.pi)
        ctx.stroke()
        for sx in (-1, 1):
            for k in (-1, 1):
                ctx.move_to(cx + sx * 9, cy + 5 + k)
                ctx.line_to(cx + sx * 17, cy + 4 + k * 2.4)
        rgb(ctx, LINE, 0.7)
        ctx.set_line_width(0.7)
        ctx.stroke()
        for sx in (-1, 1):
            ellipse(ctx, cx + sx * 10, cy + 3.5, 2.4, 1.4)
            rgb(ctx, PINK, 0.6)
            ctx.fill()
    ctx.set_line_cap(0)
    _hat(ctx, cx, cy - r * 0.78, r, small)


def _hat(ctx, cx, cy, r, small):
    lw = 1.8 if small else 1.0
    ellipse(ctx, cx, cy + r * 0.05, r * 0.98, r * 0.22)
    fill_stroke(ctx, (0.98, 0.86, 0.45), (0.6, 0.45, 0.15), lw)
    ctx.move_to(cx - r * 0.55, cy + r * 0.02)
    ctx.curve_to(cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.02)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.86, 0.45), (0.6, 0.45, 0.15), lw)
    ctx.rectangle(cx - r * 0.55, cy - r * 0.14, r * 1.1, r * 0.14)
    rgb(ctx, (0.9, 0.25, 0.25))
    ctx.fill()


def _paws(ctx, small):
    for x in (27, 34):
        ellipse(ctx, x, 47, 4.4, 3.8)
        fill_stroke(ctx, CREAM, LINE, 1.8 if small else 1.2)


def app_icon(ctx, w, h, pixels=64):
    small = pixels < 40
    ctx.scale(w / 64.0, h / 64.0)
    _board(ctx, small)
    rrect(ctx, 1, 1, 62, 62, 14)
    ctx.clip()
    fish_x, fish_y = 52, 38
    _cat(ctx, small)
    _rod_and_line(ctx, small, fish_x, fish_y)
    _fish(ctx, fish_x, fish_y, small)
    _paws(ctx, small)
