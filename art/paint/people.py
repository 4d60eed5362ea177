"""The five story characters (standing pictures, portraits, select buttons, profiles) and the cat's
portrait for the gallery."""

import math

import cairo

from . import cat as catpaint
from .base import (COLORS, INK, WHITE, darker, ellipse, fill_stroke, lighter, rgb, rgrad, rrect, star_path, text,
                   vgrad)

SKIN = (1.0, 0.88, 0.78)
LOOKS = {
    1: dict(hair=(0.18, 0.16, 0.22), cloth=(0.98, 0.98, 1.0), accent=(0.35, 0.6, 0.95), style="long", bg="pink",
            eye=(0.22, 0.32, 0.62)),
    2: dict(hair=(0.62, 0.28, 0.16), cloth=(0.95, 0.42, 0.30), accent=(1.0, 1.0, 1.0), style="bandana", bg="orange",
            eye=(0.55, 0.30, 0.14)),
    3: dict(hair=(0.82, 0.82, 0.86), cloth=(0.62, 0.45, 0.78), accent=(1.0, 0.55, 0.65), style="bun", bg="pink",
            eye=(0.42, 0.34, 0.30)),
    4: dict(hair=(0.45, 0.28, 0.14), cloth=(1.0, 0.86, 0.30), accent=(1.0, 0.62, 0.15), style="twintails", bg="green",
            eye=(0.62, 0.40, 0.12)),
    5: dict(hair=(0.80, 0.78, 0.95), cloth=(0.95, 0.96, 1.0), accent=(0.98, 0.85, 0.3), style="moon", bg="blue",
            eye=(0.50, 0.36, 0.78)),
}
# The same warm outline the cat has, for skin; hair and clothes take a deep shade of their colour.
LINE = catpaint.LINE
SKIN_LINE = (0.55, 0.33, 0.22)
SKIN_SHADE = (0.96, 0.74, 0.64)


def face_path(ctx, cx, cy, r):
    """A round head with soft cheeks and a small chin, rather than a circle."""
    ctx.move_to(cx - r, cy + r * 0.05)
    ctx.curve_to(cx - r * 1.02, cy - r * 0.62, cx - r * 0.58, cy - r * 1.02, cx, cy - r * 1.02)
    ctx.curve_to(cx + r * 0.58, cy - r * 1.02, cx + r * 1.02, cy - r * 0.62, cx + r, cy + r * 0.05)
    ctx.curve_to(cx + r * 0.98, cy + r * 0.6, cx + r * 0.5, cy + r * 1.0, cx, cy + r * 1.04)
    ctx.curve_to(cx - r * 0.5, cy + r * 1.0, cx - r * 0.98, cy + r * 0.6, cx - r, cy + r * 0.05)
    ctx.close_path()
# picture keys as the scripts use them: 1 calm, 2 smile, 3 sad, 4 surprised, 5 fired up, 6 moved, 7 special
EXPRESSIONS = ["smile", "happy", "sad", "surprised", "laugh", "blush", "happy", "think", "laugh"]
PROFILES = {
    1: "总在码头尽头望着大海的白裙女孩，在等待“海的歌声”。",
    2: "想让爷爷的小吃摊“岚亭”重新开张的姑娘。干劲十足，就是缺鱼。",
    3: "住在港口小巷的老奶奶。野猫们都爱来陪她，黑猫老大也不例外。",
    4: "四年级二班的小女孩。为住院的好朋友小海画“大海观察图鉴”。",
    5: "从月亮来的神秘少女。火箭坏了回不了家，正在收集空罐头修理。",
    6: "在码头钓鱼的猫。悠闲又可靠，会替你钓一整天的鱼喵！",
}


def expression(key):
    if str(key).isdigit():
        return EXPRESSIONS[(int(key) - 1) % len(EXPRESSIONS)]
    return EXPRESSIONS[sum(map(ord, str(key))) % len(EXPRESSIONS)]


def open_eye(ctx, x, ey, r, sx, iris, tall):
    """An eye with its white, a shaded iris, a pupil, two catch lights and a lash line."""
    h = r * (0.2 if tall else 0.17)
    ellipse(ctx, x, ey, r * 0.15, h)
    rgb(ctx, WHITE)
    ctx.fill()
    ellipse(ctx, x + sx * r * 0.01, ey + r * 0.02, r * 0.12, h * 0.9)
    ctx.set_source(vgrad(ey - h, ey + h, [(0, darker(iris, 0.45)), (0.55, iris), (1, lighter(iris, 0.45))]))
    ctx.fill()
    ellipse(ctx, x + sx * r * 0.01, ey + r * 0.03, r * 0.055, h * 0.45)
    rgb(ctx, darker(iris, 0.7))
    ctx.fill()
    ellipse(ctx, x - r * 0.045, ey - h * 0.38, r * 0.05, r * 0.055)
    rgb(ctx, WHITE)
    ctx.fill()
    ellipse(ctx, x + r * 0.05, ey + h * 0.45, r * 0.022, r * 0.022)
    rgb(ctx, WHITE, 0.9)
    ctx.fill()
    # the upper lash line, thicker at the outer corner, with a small flick
    ctx.move_to(x - sx * r * 0.17, ey - h * 0.55)
    ctx.curve_to(x - sx * r * 0.08, ey - h * 1.2, x + sx * r * 0.1, ey - h * 1.2, x + sx * r * 0.19, ey - h * 0.6)
    ctx.line_to(x + sx * r * 0.24, ey - h * 0.85)
    rgb(ctx, INK)
    ctx.set_line_width(r * 0.06)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.set_line_join(cairo.LINE_JOIN_MITER)


def human_face(ctx, cx, cy, r, expr, blink=False, iris=(0.3, 0.25, 0.45)):
    ey = cy + r * 0.1
    for sx in (-1, 1):
        x = cx + sx * r * 0.38
        rgb(ctx, INK)
        ctx.set_line_width(r * 0.07)
        ctx.set_line_cap(1)
        if blink or expr in ("happy", "laugh", "think"):
            ctx.arc(x, ey + r * 0.06, r * 0.13, math.pi * 1.15, math.pi * 1.85)
            ctx.stroke()
            ctx.move_to(x + sx * r * 0.12, ey - r * 0.0)
            ctx.line_to(x + sx * r * 0.18, ey - r * 0.05)
            ctx.set_line_width(r * 0.045)
            ctx.stroke()
        else:
            open_eye(ctx, x, ey, r, sx, iris, expr == "surprised")
        rgb(ctx, darker((0.4, 0.3, 0.2), 0.2))
        ctx.set_line_width(r * 0.05)
        by = ey - r * 0.1  # brows sit clear above the lash line
        if expr == "angry":
            ctx.move_to(x - sx * r * 0.2, by - r * 0.32)
            ctx.line_to(x + sx * r * 0.12, by - r * 0.22)
        elif expr == "sad":
            ctx.move_to(x - sx * r * 0.18, by - r * 0.22)
            ctx.line_to(x + sx * r * 0.12, by - r * 0.32)
        else:
            ctx.move_to(x - r * 0.14, by - r * 0.3)
            ctx.curve_to(x - r * 0.05, by - r * 0.36, x + r * 0.05, by - r * 0.36, x + r * 0.14, by - r * 0.3)
        ctx.stroke()
    my = cy + r * 0.48
    rgb(ctx, (0.6, 0.2, 0.2))
    ctx.set_line_width(r * 0.05)
    if expr in ("happy", "laugh"):
        ctx.move_to(cx - r * 0.16, my - r * 0.04)
        ctx.curve_to(cx - r * 0.1, my + r * 0.16, cx + r * 0.1, my + r * 0.16, cx + r * 0.16, my - r * 0.04)
        ctx.close_path()
        fill_stroke(ctx, (0.85, 0.35, 0.4), (0.6, 0.2, 0.2), r * 0.04)
    elif expr == "surprised":
        ellipse(ctx, cx, my + r * 0.02, r * 0.07, r * 0.09)
        fill_stroke(ctx, (0.8, 0.35, 0.4), (0.6, 0.2, 0.2), r * 0.04)
    elif expr == "sad":
        ctx.arc(cx, my + r * 0.1, r * 0.1, math.pi * 1.2, math.pi * 1.8)
        ctx.stroke()
    elif expr == "angry":
        ctx.move_to(cx - r * 0.1, my + r * 0.03)
        ctx.line_to(cx + r * 0.1, my)
        ctx.stroke()
    else:
        ctx.arc(cx, my - r * 0.06, r * 0.12, math.pi * 0.2, math.pi * 0.8)
        ctx.stroke()
    ctx.set_line_cap(0)
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * r * 0.55, cy + r * 0.38, r * 0.13, r * 0.07)
        rgb(ctx, (1.0, 0.5, 0.55), 0.7 if expr == "blush" else 0.35)
        ctx.fill()
    if expr == "sad":
        ellipse(ctx, cx + r * 0.42, ey + r * 0.3, r * 0.05, r * 0.1)
        rgb(ctx, (0.45, 0.75, 1.0))
        ctx.fill()


def hair_back(ctx, cx, cy, r, look):
    hair = look["hair"]
    if look["style"] == "twintails":
        for sx in (-1, 1):
            ctx.move_to(cx + sx * r * 0.9, cy - r * 0.5)
            ctx.curve_to(cx + sx * r * 1.7, cy - r * 0.4, cx + sx * r * 1.6, cy + r * 0.8, cx + sx * r * 1.25,
                         cy + r * 1.25)
            ctx.curve_to(cx + sx * r * 1.2, cy + r * 0.6, cx + sx * r * 1.0, cy, cx + sx * r * 0.8, cy - r * 0.2)
            ctx.close_path()
            fill_stroke(ctx, hair, darker(hair, 0.5), 2)
            ellipse(ctx, cx + sx * r * 0.92, cy - r * 0.5, r * 0.14, r * 0.14)
            fill_stroke(ctx, look["accent"], darker(look["accent"], 0.4), 1.5)
    if look["style"] in ("long", "moon"):
        ctx.move_to(cx - r * 1.05, cy - r * 0.2)
        ctx.curve_to(cx - r * 1.25, cy + r * 1.2, cx - r * 1.0, cy + r * 2.0, cx - r * 0.7, cy + r * 2.2)
        ctx.line_to(cx + r * 0.7, cy + r * 2.2)
        ctx.curve_to(cx + r * 1.0, cy + r * 2.0, cx + r * 1.25, cy + r * 1.2, cx + r * 1.05, cy - r * 0.2)
        ctx.close_path()
        fill_stroke(ctx, hair, darker(hair, 0.5), 2)
    if look["style"] == "bun":
        ellipse(ctx, cx, cy - r * 1.05, r * 0.42, r * 0.36)
        fill_stroke(ctx, hair, darker(hair, 0.35), 2)


def hair_front(ctx, cx, cy, r, look):
    hair, style = look["hair"], look["style"]
    if style == "bandana":
        ctx.move_to(cx - r * 1.05, cy + r * 0.1)
        ctx.curve_to(cx - r * 1.15, cy - r * 1.2, cx + r * 1.15, cy - r * 1.2, cx + r * 1.05, cy + r * 0.1)
        ctx.curve_to(cx + r * 0.8, cy - r * 0.3, cx - r * 0.8, cy - r * 0.3, cx - r * 1.05, cy + r * 0.1)
        ctx.close_path()
        fill_stroke(ctx, hair, darker(hair, 0.5), 2)
        ctx.move_to(cx - r * 1.02, cy - r * 0.45)
        ctx.curve_to(cx - r * 0.9, cy - r * 1.35, cx + r * 0.9, cy - r * 1.35, cx + r * 1.02, cy - r * 0.45)
        ctx.curve_to(cx + r * 0.5, cy - r * 0.62, cx - r * 0.5, cy - r * 0.62, cx - r * 1.02, cy - r * 0.45)
        ctx.close_path()
        fill_stroke(ctx, WHITE, (0.6, 0.6, 0.65), 2)
        for k in range(3):
            ellipse(ctx, cx - r * 0.4 + k * r * 0.4, cy - r * 0.85, r * 0.06, r * 0.06)
        rgb(ctx, (0.95, 0.45, 0.35))
        ctx.fill()
        ctx.move_to(cx + r * 0.95, cy - r * 0.6)
        ctx.line_to(cx + r * 1.35, cy - r * 0.9)
        ctx.line_to(cx + r * 1.3, cy - r * 0.45)
        ctx.close_path()
        fill_stroke(ctx, WHITE, (0.6, 0.6, 0.65), 1.5)
        return
    ctx.move_to(cx - r * 1.05, cy)
    ctx.curve_to(cx - r * 1.15, cy - r * 1.3, cx + r * 1.15, cy - r * 1.3, cx + r * 1.05, cy)
    ctx.curve_to(cx + r * 0.7, cy - r * 0.55, cx + r * 0.2, cy - r * 0.45, cx, cy - r * 0.6)
    ctx.curve_to(cx - r * 0.3, cy - r * 0.4, cx - r * 0.8, cy - r * 0.5, cx - r * 1.05, cy)
    ctx.close_path()
    fill_stroke(ctx, vgrad(cy - r * 1.2, cy, [(0, lighter(hair, 0.25)), (1, hair)]), darker(hair, 0.5), 2)
    if style == "moon":
        ctx.move_to(cx + r * 0.55, cy - r * 0.95)
        ctx.arc(cx + r * 0.62, cy - r * 0.82, r * 0.22, math.pi * 1.3, math.pi * 0.7)
        ctx.arc_negative(cx + r * 0.72, cy - r * 0.86, r * 0.17, math.pi * 0.75, math.pi * 1.3)
        ctx.close_path()
        fill_stroke(ctx, look["accent"], darker(look["accent"], 0.45), 1.5)
        for sx in (-1, 1):
            ctx.move_to(cx + sx * r * 0.45, cy - r * 0.9)
            ctx.line_to(cx + sx * r * 0.7, cy - r * 1.5)
            rgb(ctx, (0.6, 0.62, 0.75))
            ctx.set_line_width(r * 0.06)
            ctx.stroke()
            star_path(ctx, cx + sx * r * 0.7, cy - r * 1.55, r * 0.14)
            fill_stroke(ctx, look["accent"], darker(look["accent"], 0.45), 1.2)
    if style == "twintails":
        for k in range(5):
            a = k * 1.256
            ellipse(ctx, cx + r * 0.55 + math.cos(a) * r * 0.13, cy - r * 0.75 + math.sin(a) * r * 0.13,
                    r * 0.1, r * 0.1)
        rgb(ctx, (1.0, 0.8, 0.1))
        ctx.fill()
        ellipse(ctx, cx + r * 0.55, cy - r * 0.75, r * 0.07, r * 0.07)
        rgb(ctx, (0.55, 0.3, 0.1))
        ctx.fill()
    if style == "long":
        ellipse(ctx, cx + r * 0.72, cy - r * 0.72, r * 0.22, r * 0.14)
        ellipse(ctx, cx + r * 0.98, cy - r * 0.62, r * 0.22, r * 0.14)
        fill_stroke(ctx, look["accent"], darker(look["accent"], 0.4), 1.5)
    if style == "bun":
        for k in range(5):
            a = k * 1.256
            ellipse(ctx, cx - r * 0.7 + math.cos(a) * r * 0.12, cy - r * 0.8 + math.sin(a) * r * 0.12,
                    r * 0.1, r * 0.1)
        rgb(ctx, look["accent"])
        ctx.fill()


def hair_shine(ctx, cx, cy, r, look):
    """A band of light across the crown and a few strands in the fringe, as the cat's fur has its
    stripes: the hair reads as hair, not a cap."""
    hair = look["hair"]
    if look["style"] == "bandana":
        return
    ctx.save()
    ctx.new_path()
    ctx.arc(cx, cy - r * 0.05, r * 0.86, math.pi * 1.2, math.pi * 1.55)
    ctx.arc_negative(cx, cy - r * 0.05, r * 0.74, math.pi * 1.55, math.pi * 1.2)
    ctx.close_path()
    rgb(ctx, lighter(hair, 0.6), 0.7)
    ctx.fill()
    ctx.new_path()
    ctx.arc(cx, cy - r * 0.05, r * 0.86, math.pi * 1.62, math.pi * 1.78)
    ctx.arc_negative(cx, cy - r * 0.05, r * 0.76, math.pi * 1.78, math.pi * 1.62)
    ctx.close_path()
    ctx.fill()
    rgb(ctx, darker(hair, 0.4), 0.7)
    ctx.set_line_width(r * 0.035)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for x0, x1 in ((-0.55, -0.7), (-0.2, -0.32), (0.2, 0.3), (0.6, 0.78)):
        ctx.move_to(cx + x0 * r, cy - r * 0.95)
        ctx.curve_to(cx + (x0 + x1) / 2 * r, cy - r * 0.7, cx + x1 * r, cy - r * 0.55, cx + x1 * r, cy - r * 0.42)
        ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.restore()


def glasses(ctx, cx, cy, r):
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * r * 0.38, cy + r * 0.1, r * 0.24, r * 0.22)
        rgb(ctx, (0.25, 0.25, 0.3))
        ctx.set_line_width(r * 0.05)
        ctx.stroke()
    ctx.move_to(cx - r * 0.14, cy + r * 0.08)
    ctx.line_to(cx + r * 0.14, cy + r * 0.08)
    ctx.stroke()


def cloth_line(cloth):
    """The clothes' outline: a deep shade of the cloth, warmed towards the cat's outline."""
    d = darker(cloth, 0.55)
    return tuple(a * 0.6 + b * 0.4 for a, b in zip(d, LINE))


def torso(ctx, cx, top, wd, look, bob=0.0):
    cloth, accent = look["cloth"], look["accent"]
    u = wd / 115.0
    # rounded shoulders, a waist, then a skirt that flares to its hem
    ctx.move_to(cx - wd * 0.3, top)
    ctx.curve_to(cx - wd * 0.5, top + 2 * u, cx - wd * 0.56, top + 16 * u, cx - wd * 0.54, top + 40 * u)
    ctx.curve_to(cx - wd * 0.5, top + 70 * u, cx - wd * 0.42, top + 84 * u, cx - wd * 0.44, top + 104 * u)
    ctx.curve_to(cx - wd * 0.52, top + 140 * u, cx - wd * 0.64, top + 176 * u, cx - wd * 0.68, top + 200)
    ctx.line_to(cx + wd * 0.68, top + 200)
    ctx.curve_to(cx + wd * 0.64, top + 176 * u, cx + wd * 0.52, top + 140 * u, cx + wd * 0.44, top + 104 * u)
    ctx.curve_to(cx + wd * 0.42, top + 84 * u, cx + wd * 0.5, top + 70 * u, cx + wd * 0.54, top + 40 * u)
    ctx.curve_to(cx + wd * 0.56, top + 16 * u, cx + wd * 0.5, top + 2 * u, cx + wd * 0.3, top)
    ctx.close_path()
    ctx.set_source(vgrad(top, top + 200, [(0, lighter(cloth, 0.25)), (0.5, cloth), (1, darker(cloth, 0.12))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    # shade down one side and the folds of the skirt
    ctx.rectangle(cx + wd * 0.3, top, wd * 0.5, 220)
    rgb(ctx, darker(cloth, 0.25), 0.18)
    ctx.fill()
    for fx in (-0.22, 0.0, 0.22):
        ctx.move_to(cx + wd * fx * 0.6, top + 112 * u)
        ctx.curve_to(cx + wd * fx * 0.8, top + 150 * u, cx + wd * fx * 1.2, top + 180 * u, cx + wd * fx * 1.5,
                     top + 200)
        rgb(ctx, darker(cloth, 0.3), 0.35)
        ctx.set_line_width(1.6 * u)
        ctx.stroke()
    ctx.restore()
    rgb(ctx, cloth_line(cloth))
    ctx.set_line_width(2.2)
    ctx.stroke()
    style = look["style"]
    if style == "long":
        ctx.move_to(cx - 18, top + 4)
        ctx.line_to(cx, top + 20)
        ctx.line_to(cx + 18, top + 4)
        rgb(ctx, accent)
        ctx.set_line_width(5)
        ctx.stroke()
    elif style == "bandana":
        ctx.move_to(cx - 34, top + 30)
        ctx.line_to(cx + 34, top + 30)
        ctx.line_to(cx + 40, top + 200)
        ctx.line_to(cx - 40, top + 200)
        ctx.close_path()
        fill_stroke(ctx, WHITE, (0.7, 0.7, 0.75), 1.5)
        ctx.move_to(cx - 30, top + 30)
        ctx.line_to(cx - 18, top + 4)
        ctx.move_to(cx + 30, top + 30)
        ctx.line_to(cx + 18, top + 4)
        rgb(ctx, (0.85, 0.85, 0.9))
        ctx.set_line_width(4)
        ctx.stroke()
        rrect(ctx, cx - 16, top + 60, 32, 22, 4)
        fill_stroke(ctx, (1, 0.92, 0.88), (0.75, 0.55, 0.5), 1.2)
        text(ctx, "岚", cx, top + 71, 14, (0.85, 0.3, 0.25))
    elif style == "twintails":
        for sx in (-1, 1):
            ctx.move_to(cx + sx * 26, top + 6)
            ctx.line_to(cx + sx * 30, top + 120)
            rgb(ctx, (0.9, 0.25, 0.25))
            ctx.set_line_width(8)
            ctx.stroke()
        ellipse(ctx, cx, top + 60, 14, 14)
        rgb(ctx, (1.0, 0.65, 0.2))
        ctx.fill()
    elif style == "moon":
        ctx.move_to(cx - 40, top + 40)
        ctx.line_to(cx + 40, top + 40)
        rgb(ctx, (0.35, 0.5, 0.9))
        ctx.set_line_width(5)
        ctx.stroke()
        ctx.arc(cx, top + 78, 16, math.pi * 0.6, math.pi * 1.6)
        ctx.arc_negative(cx + 7, top + 74, 13, math.pi * 1.55, math.pi * 0.65)
        ctx.close_path()
        fill_stroke(ctx, accent, darker(accent, 0.45), 1.5)
    elif style == "bun":
        for y in range(int(top + 20), int(top + 180), 18):
            ellipse(ctx, cx, y, 3, 3)
            rgb(ctx, WHITE)
            ctx.fill()
    arms(ctx, cx, top, wd, cloth)


def arms(ctx, cx, top, wd, cloth):
    """Sleeves down the sides and hands folded in front, so the body reads as a person rather
    than a block wherever more than the shoulders shows (profiles, endings, wallpapers)."""
    u = wd / 115.0
    hand_y = top + 124 * u
    for sx in (-1, 1):
        ctx.move_to(cx + sx * wd * 0.44, top + 14 * u)
        ctx.curve_to(cx + sx * wd * 0.56, top + 50 * u, cx + sx * wd * 0.50, top + 96 * u,
                     cx + sx * 16 * u, hand_y)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        rgb(ctx, cloth_line(cloth))
        ctx.set_line_width(24 * u)
        ctx.stroke_preserve()
        ctx.set_source(vgrad(top, hand_y, [(0, lighter(cloth, 0.1)), (1, darker(cloth, 0.06))]))
        ctx.set_line_width(20 * u)
        ctx.stroke()
        ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * 7 * u, hand_y + 1 * u, 9.5 * u, 8 * u)
        fill_stroke(ctx, SKIN, SKIN_LINE, 1.6)


def person_at(ctx, chara, cx, cy, r, key="1", frame=0):
    """Head centre (cx, cy) and head radius r; the torso runs down from the chin."""
    look = LOOKS.get(chara, LOOKS[1])
    expr = expression(key)
    frame = str(frame)
    blink = frame == "2" and expr not in ("happy", "laugh")
    if frame == "2" and expr in ("happy", "laugh"):
        cy -= r * 0.06
    hair_back(ctx, cx, cy, r, look)
    torso(ctx, cx, cy + r * 0.95, r * 2.4, look)
    # the neck, in the shade of the chin
    rrect(ctx, cx - r * 0.22, cy + r * 0.7, r * 0.44, r * 0.42, r * 0.08)
    fill_stroke(ctx, SKIN_SHADE, SKIN_LINE, r * 0.04)
    for sx in (-1, 1):  # ears, behind the face
        ellipse(ctx, cx + sx * r * 0.97, cy + r * 0.16, r * 0.15, r * 0.21)
        fill_stroke(ctx, SKIN, SKIN_LINE, r * 0.045)
        ellipse(ctx, cx + sx * r * 0.97, cy + r * 0.17, r * 0.07, r * 0.11)
        rgb(ctx, SKIN_SHADE)
        ctx.fill()
    face_path(ctx, cx, cy, r)
    ctx.set_source(rgrad(cx - r * 0.3, cy - r * 0.25, r * 0.1, r * 1.25, [(0, lighter(SKIN, 0.45)), (0.7, SKIN),
                                                                         (1, SKIN_SHADE)]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    # the hair's shadow on the forehead
    ellipse(ctx, cx, cy - r * 0.42, r * 1.05, r * 0.42)
    rgb(ctx, SKIN_SHADE, 0.75)
    ctx.fill()
    ctx.restore()
    rgb(ctx, SKIN_LINE)
    ctx.set_line_width(r * 0.05)
    ctx.stroke()
    human_face(ctx, cx, cy, r, expr, blink, look.get("eye", (0.3, 0.25, 0.45)))
    hair_front(ctx, cx, cy, r, look)
    hair_shine(ctx, cx, cy, r, look)
    if look["style"] == "bun":
        glasses(ctx, cx, cy, r * 0.95)


def person(ctx, w, h, chara, key, frame):
    person_at(ctx, chara, w / 2, 96, 48, key, frame)


def portrait_bg(ctx, w, h, chara, radius=8):
    color = LOOKS.get(chara, {"bg": "orange"})["bg"] if chara != 6 else "orange"
    light = COLORS[color][0]
    rrect(ctx, 0, 0, w, h, radius)
    ctx.set_source(rgrad(w / 2, h * 0.4, 2, max(w, h), [(0, lighter(light, 0.6)), (1, light)]))
    ctx.fill()


def bust(ctx, chara, cx, cy, r):
    if chara == 6:
        catpaint.head(ctx, cx, cy + r * 0.2, r * 0.95, "smile")
        return
    person_at(ctx, chara, cx, cy, r, "1")


def portrait(ctx, w, h, chara):
    portrait_bg(ctx, w, h, chara)
    ctx.save()
    rrect(ctx, 0, 0, w, h, 8)
    ctx.clip()
    bust(ctx, chara, w / 2, h * 0.45, w * 0.3)
    ctx.restore()


def chara_button(ctx, w, h, chara, pressed=False):
    cx, cy, r = w / 2, h / 2 - 2 + (1.5 if pressed else 0), w / 2 - 4
    ellipse(ctx, w / 2, h / 2 + 2, r + 2, r + 2)
    rgb(ctx, (0, 0, 0), 0.2)
    ctx.fill()
    ellipse(ctx, cx, cy, r, r)
    look = LOOKS[chara]
    light, base, dark = COLORS[look["bg"]]
    ctx.set_source(rgrad(cx, cy - r * 0.3, 2, r * 1.2, [(0, lighter(light, 0.6)), (1, light)]))
    ctx.fill()
    ctx.save()
    ellipse(ctx, cx, cy, r - 2, r - 2)
    ctx.clip()
    person_at(ctx, chara, cx, cy - 2, r * 0.5, "1")
    ctx.restore()
    ellipse(ctx, cx, cy, r, r)
    rgb(ctx, darker(dark, 0.1) if pressed else WHITE)
    ctx.set_line_width(4)
    ctx.stroke()
    ellipse(ctx, cx, cy, r + 2, r + 2)
    rgb(ctx, dark)
    ctx.set_line_width(1.5)
    ctx.stroke()
    from names import CHARA_NAMES
    # The heart badge sits right of the plate, so a long name ("Granny Haru") shrinks to the
    # plate instead of running over the picture's edge.
    rrect(ctx, cx - 42, h - 20, 56, 16, 8)
    fill_stroke(ctx, vgrad(h - 20, h - 4, [(0, light), (1, base)]), dark, 1.2)
    text(ctx, CHARA_NAMES[chara], cx - 14, h - 12, 10.5, WHITE, outline=dark, outline_w=2, max_w=50)
    if pressed:
        ellipse(ctx, cx, cy, r, r)
        rgb(ctx, (0, 0, 0), 0.18)
        ctx.fill()


def profile(ctx, w, h, chara):
    from names import CHARA_NAMES
    portrait_bg(ctx, w, h, chara, radius=12)
    ctx.save()
    rrect(ctx, 0, 0, w, h, 12)
    ctx.clip()
    if chara == 6:
        # the whole cat sitting, drawn at the scale of the others' heads
        ctx.translate(70 - 54 * 2.1, 110 - 36 * 2.1)
        ctx.scale(2.1, 2.1)
        catpaint.body(ctx, 54, 80)
        catpaint.paws(ctx, 54, 66)
        catpaint.head(ctx, 54, 36, 19, "smile")
    else:
        person_at(ctx, chara, 72, 96, 40, "2")
    ctx.restore()
    rrect(ctx, 138, 40, 112, 180, 10)
    rgb(ctx, WHITE, 0.85)
    ctx.fill()
    text(ctx, CHARA_NAMES[chara], 194, 62, 18, (0.35, 0.22, 0.12))
    ctx.move_to(150, 78)
    ctx.line_to(238, 78)
    rgb(ctx, (0.9, 0.6, 0.4))
    ctx.set_line_width(1.5)
    ctx.stroke()
    text(ctx, PROFILES[chara], 194, 88, 11, INK, bold=False, width=100, anchor_y=0, spacing=4)
