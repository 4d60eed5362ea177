"""The cat: its poses on the pier (128 x 88 points) and its faces for the story bubbles."""

import math

from .base import INK, WHITE, darker, ellipse, fill_stroke, lighter, rgb, rgrad, rrect, text, vgrad

FUR = (0.98, 0.68, 0.30)
FUR_DARK = (0.80, 0.42, 0.12)
CREAM = (1.0, 0.94, 0.82)
LINE = (0.42, 0.22, 0.08)
PINK = (1.0, 0.55, 0.6)


def ear(ctx, x0, y0, x1, y1, xt, yt):
    ctx.move_to(x0, y0)
    ctx.line_to(xt, yt)
    ctx.line_to(x1, y1)
    ctx.close_path()
    fill_stroke(ctx, FUR, LINE, 1.6)
    ctx.move_to(x0 + (xt - x0) * 0.3, y0 + (yt - y0) * 0.25)
    ctx.line_to(xt + (x0 + x1 - 2 * xt) * 0.12, yt + 5)
    ctx.line_to(x1 + (xt - x1) * 0.3, y1 + (yt - y1) * 0.25)
    ctx.close_path()
    rgb(ctx, PINK)
    ctx.fill()


def head(ctx, cx, cy, r, expr="smile", hat=True):
    """expr: smile, calm, happy, surprised, sad, angry, sleep, excited, blush."""
    ear(ctx, cx - r * 0.95, cy - r * 0.35, cx - r * 0.2, cy - r * 0.85, cx - r * 0.85, cy - r * 1.25)
    ear(ctx, cx + r * 0.95, cy - r * 0.35, cx + r * 0.2, cy - r * 0.85, cx + r * 0.85, cy - r * 1.25)
    ellipse(ctx, cx, cy, r * 1.1, r * 0.95)
    ctx.set_source(rgrad(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.3,
                         [(0, lighter(FUR, 0.3)), (1, FUR)]))
    ctx.fill_preserve()
    rgb(ctx, LINE)
    ctx.set_line_width(max(1.2, r * 0.08))
    ctx.stroke()
    for dx in (-0.3, 0, 0.3):
        ctx.move_to(cx + dx * r, cy - r * 0.92)
        ctx.line_to(cx + dx * r * 0.8, cy - r * 0.6)
    rgb(ctx, FUR_DARK)
    ctx.set_line_width(max(1.2, r * 0.1))
    ctx.stroke()
    ellipse(ctx, cx, cy + r * 0.38, r * 0.55, r * 0.38)
    rgb(ctx, CREAM)
    ctx.fill()
    face(ctx, cx, cy, r, expr)
    if hat:
        straw_hat(ctx, cx, cy - r * 0.78, r)


def straw_hat(ctx, cx, cy, r):
    ellipse(ctx, cx, cy + r * 0.05, r * 0.95, r * 0.2)
    fill_stroke(ctx, (0.98, 0.86, 0.45), (0.6, 0.45, 0.15), max(1, r * 0.06))
    ctx.move_to(cx - r * 0.55, cy + r * 0.02)
    ctx.curve_to(cx - r * 0.55, cy - r * 0.5, cx + r * 0.55, cy - r * 0.5, cx + r * 0.55, cy + r * 0.02)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.86, 0.45), (0.6, 0.45, 0.15), max(1, r * 0.06))
    ctx.rectangle(cx - r * 0.55, cy - r * 0.12, r * 1.1, r * 0.12)
    rgb(ctx, (0.25, 0.55, 0.9))
    ctx.fill()


def face(ctx, cx, cy, r, expr):
    ex, ey, er = r * 0.42, cy - r * 0.05, r * 0.16
    lw = max(1.2, r * 0.09)
    rgb(ctx, INK)
    ctx.set_line_width(lw)
    ctx.set_line_cap(1)
    for sx in (-1, 1):
        x = cx + sx * ex
        if expr == "shy":
            ctx.move_to(x - sx * er, ey - er * 0.9)
            ctx.line_to(x + sx * er * 0.8, ey)
            ctx.line_to(x - sx * er, ey + er * 0.9)
            ctx.stroke()
        elif expr in ("happy", "sleep"):
            if expr == "happy":
                ctx.arc(x, ey + er * 0.4, er, math.pi * 1.1, math.pi * 1.9)
            else:
                ctx.arc(x, ey - er * 0.3, er, math.pi * 0.15, math.pi * 0.85)
            ctx.stroke()
        elif expr == "angry":
            ellipse(ctx, x, ey + er * 0.2, er * 0.8, er * 0.8)
            ctx.fill()
            ctx.move_to(x - sx * er * 1.3, ey - er * 1.6)
            ctx.line_to(x + sx * er * 0.9, ey - er * 0.7)
            ctx.stroke()
        elif expr == "surprised":
            ellipse(ctx, x, ey, er * 1.2, er * 1.35)
            fill_stroke(ctx, WHITE, INK, lw * 0.8)
            ellipse(ctx, x, ey, er * 0.55, er * 0.55)
            rgb(ctx, INK)
            ctx.fill()
        else:
            ellipse(ctx, x, ey, er, er * 1.25)
            rgb(ctx, INK)
            ctx.fill()
            ellipse(ctx, x - er * 0.35, ey - er * 0.45, er * 0.38, er * 0.38)
            rgb(ctx, WHITE)
            ctx.fill()
            rgb(ctx, INK)
            if expr == "sad":
                ctx.move_to(x - sx * er * 1.2, ey - er * 1.9)
                ctx.line_to(x + sx * er * 0.8, ey - er * 2.3)
                ctx.stroke()
    ellipse(ctx, cx, cy + r * 0.22, r * 0.1, r * 0.07)
    rgb(ctx, (0.9, 0.4, 0.45))
    ctx.fill()
    rgb(ctx, INK)
    mx, my = cx, cy + r * 0.3
    if expr in ("surprised", "excited"):
        ellipse(ctx, mx, my + r * 0.16, r * 0.14, r * 0.16)
        fill_stroke(ctx, (0.85, 0.3, 0.35), INK, lw * 0.7)
    elif expr == "sad":
        ctx.arc(mx, my + r * 0.22, r * 0.14, math.pi * 1.15, math.pi * 1.85)
        ctx.stroke()
    elif expr == "angry":
        ctx.move_to(mx - r * 0.15, my + r * 0.16)
        ctx.line_to(mx + r * 0.15, my + r * 0.16)
        ctx.stroke()
    else:
        ctx.arc(mx - r * 0.11, my, r * 0.11, 0, math.pi * 0.9)
        ctx.stroke()
        ctx.arc(mx + r * 0.11, my, r * 0.11, math.pi * 0.1, math.pi)
        ctx.stroke()
    ctx.set_line_cap(0)
    for sx in (-1, 1):
        for k in (-1, 1):
            ctx.move_to(cx + sx * r * 0.6, cy + r * 0.3 + k * r * 0.07)
            ctx.line_to(cx + sx * r * 1.15, cy + r * 0.24 + k * r * 0.16)
    rgb(ctx, LINE, 0.7)
    ctx.set_line_width(max(0.7, r * 0.04))
    ctx.stroke()
    if expr in ("smile", "happy", "blush", "calm", "excited", "shy"):
        for sx in (-1, 1):
            ellipse(ctx, cx + sx * r * 0.68, cy + r * 0.2, r * 0.2 if expr == "shy" else r * 0.16, r * 0.1)
            rgb(ctx, PINK, 0.85 if expr in ("blush", "shy") else 0.45)
            ctx.fill()
    if expr == "sad":
        ellipse(ctx, cx + r * 0.5, cy + r * 0.2, r * 0.07, r * 0.12)
        rgb(ctx, (0.45, 0.75, 1.0))
        ctx.fill()


def body(ctx, cx, base_y, tail_side=1):
    # tail first so the body covers its root
    ctx.move_to(cx + tail_side * 14, base_y - 6)
    ctx.curve_to(cx + tail_side * 30, base_y - 4, cx + tail_side * 30, base_y - 28, cx + tail_side * 24,
                 base_y - 34)
    rgb(ctx, LINE)
    ctx.set_line_width(8)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    rgb(ctx, FUR)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.set_line_cap(0)
    ellipse(ctx, cx, base_y - 16, 19, 17)
    fill_stroke(ctx, vgrad(base_y - 34, base_y, [(0, lighter(FUR, 0.15)), (1, FUR)]), LINE, 1.6)
    ellipse(ctx, cx, base_y - 13, 11, 11)
    rgb(ctx, CREAM)
    ctx.fill()
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * 9, base_y - 2, 6.5, 4)
        fill_stroke(ctx, CREAM, LINE, 1.3)


def paws(ctx, x, y):
    for dx in (-3, 3):
        ellipse(ctx, x + dx, y, 4.2, 3.6)
        fill_stroke(ctx, CREAM, LINE, 1.2)


def rod(ctx, x0, y0, x1, y1, bend=0.0, line_to=None):
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    nx, ny = -(y1 - y0), (x1 - x0)
    ln = math.hypot(nx, ny) or 1
    cx, cy = mx + nx / ln * bend, my + ny / ln * bend
    ctx.move_to(x0, y0)
    ctx.curve_to(cx, cy, cx, cy, x1, y1)
    rgb(ctx, (0.35, 0.2, 0.08))
    ctx.set_line_width(4)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    rgb(ctx, (0.85, 0.62, 0.35))
    ctx.set_line_width(2.2)
    ctx.stroke()
    ctx.set_line_cap(0)
    if line_to:
        ctx.move_to(x1, y1)
        if len(line_to) == 4:
            ctx.curve_to(line_to[0], line_to[1], line_to[0], line_to[1], line_to[2], line_to[3])
        else:
            ctx.line_to(*line_to)
        rgb(ctx, WHITE, 0.95)
        ctx.set_line_width(1.1)
        ctx.stroke()


def bobber(ctx, x, y):
    ellipse(ctx, x, y, 3.2, 3.2)
    ctx.set_source(vgrad(y - 3, y + 3, [(0, (0.95, 0.2, 0.2)), (0.5, (0.95, 0.2, 0.2)), (0.51, WHITE),
                                        (1, WHITE)]))
    ctx.fill_preserve()
    rgb(ctx, INK)
    ctx.set_line_width(0.8)
    ctx.stroke()


# The pier places the cat's picture so that its lowest 14 points would lie over the top catch row;
# everything is drawn LIFT points higher, the feet on the deck's far edge (picture y 74) and the
# float on the water in front of it (picture y 62).
LIFT = 8
FLOAT_Y = 70  # before the lift


def cat(ctx, w, h, frame):
    cx, base = 54, 80
    ctx.save()
    ctx.translate(0, -LIFT)
    if frame == 7:
        resting(ctx)
        ctx.restore()
        return
    tail_side = -1 if frame in (3, 9) else 1
    if frame == 1:
        # idle: the rod lies along the deck's edge beside the cat
        rod(ctx, 70, 81, 124, 80)
    body(ctx, cx, base, tail_side)
    if frame == 1:
        paws(ctx, cx, base - 14)
        head(ctx, cx, 36, 19, "smile")
        ctx.restore()
        return
    grip = (cx + 8, base - 16)
    poses = {
        2: dict(tip=(114, 12), bend=-3, line=(118, FLOAT_Y), expr="calm"),
        3: dict(tip=(112, 17), bend=-2, line=(117, FLOAT_Y), expr="happy"),
        4: dict(tip=(116, 9), bend=-4, line=(119, FLOAT_Y), expr="sleep"),
        6: dict(tip=(16, 6), bend=5, line=(6, 30), expr="angry"),
        10: dict(tip=(122, 26), bend=-2, line=(124, 44, 126, FLOAT_Y), expr="excited"),
        8: dict(tip=(112, 34), bend=-12, line=(120, FLOAT_Y), expr="surprised"),
        9: dict(tip=(96, 4), bend=-14, line=(118, FLOAT_Y), expr="excited"),
    }
    p = poses.get(frame, poses[2])
    rod(ctx, grip[0] - 6, grip[1] + 6, p["tip"][0], p["tip"][1], p["bend"], p["line"])
    if frame in (2, 3, 4):
        bobber(ctx, p["line"][0], p["line"][1] - 2 - (frame == 3) * 2)
        ripple(ctx, p["line"][0], p["line"][1] + 1)
    paws(ctx, grip[0], grip[1])
    head_y = 34 if frame != 9 else 32
    head(ctx, cx - (2 if frame == 6 else 0), head_y, 19, p["expr"])
    ctx.restore()
    if frame == 8:
        exclaim(ctx, cx + 26, 12)
    if frame == 9:
        ellipse(ctx, cx - 22, 28 - LIFT, 2.5, 3.5)
        rgb(ctx, (0.5, 0.8, 1.0))
        ctx.fill()
    if frame == 10:
        for k in range(3):
            ctx.move_to(100 + k * 6, 14 + k * 5 - LIFT)
            ctx.line_to(108 + k * 6, 10 + k * 5 - LIFT)
        rgb(ctx, WHITE, 0.9)
        ctx.set_line_width(1.5)
        ctx.stroke()


def ripple(ctx, x, y):
    """Rings on the water round the float."""
    for k, (rx, a) in enumerate(((6, 0.8), (10, 0.45))):
        ellipse(ctx, x, y + k * 0.5, rx, rx * 0.3)
        rgb(ctx, WHITE, a)
        ctx.set_line_width(0.9)
        ctx.stroke()


def exclaim(ctx, x, y):
    rrect(ctx, x - 8, y - 9, 16, 20, 6)
    fill_stroke(ctx, (1, 0.9, 0.3), (0.7, 0.4, 0.05), 1.4)
    text(ctx, "!", x, y + 1, 15, (0.85, 0.2, 0.1))


def resting(ctx):
    rod(ctx, 70, 81, 124, 80)
    ctx.move_to(80, 74)
    ctx.curve_to(98, 76, 100, 60, 92, 56)
    rgb(ctx, LINE)
    ctx.set_line_width(8)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    rgb(ctx, FUR)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.set_line_cap(0)
    ellipse(ctx, 62, 68, 26, 14)
    fill_stroke(ctx, vgrad(54, 82, [(0, lighter(FUR, 0.15)), (1, FUR)]), LINE, 1.6)
    for x in (58, 66, 74):
        ctx.move_to(x, 55)
        ctx.line_to(x - 2, 62)
    rgb(ctx, FUR_DARK)
    ctx.set_line_width(2)
    ctx.stroke()
    head(ctx, 38, 62, 17, "sleep", hat=False)
    straw_hat(ctx, 60, 50, 14)
    text(ctx, "Z", 22, 30, 14, (0.35, 0.45, 0.75), outline=WHITE, outline_w=2.5)
    text(ctx, "z", 10, 20, 10, (0.35, 0.45, 0.75), outline=WHITE, outline_w=2)


FACES = {"1": "happy", "2": "smile", "3": "surprised", "4": "sad", "5": "angry", "6": "shy"}


def cat_face(ctx, w, h, face, margin=1):
    """A round portrait; margin leaves clear space round it where the picture's edges are covered
    (the mission cat lies between the ribbon above it and the tab bar below)."""
    r = w / 2 - margin
    ellipse(ctx, w / 2, h / 2, r, r)
    fill_stroke(ctx, rgrad(w / 2, h / 2, 2, r + 1, [(0, (1, 0.98, 0.9)), (1, (1, 0.88, 0.7))]), (0.85, 0.55, 0.25), 2)
    head(ctx, w / 2, h / 2 + r * 0.2, r * 0.66, FACES.get(str(face), "smile"), hat=False)
