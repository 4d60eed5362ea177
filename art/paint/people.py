"""The five story characters (standing pictures, portraits, select buttons, profiles) and the cat's
portrait for the gallery."""

import math

from . import cat as catpaint
from .base import (COLORS, INK, WHITE, darker, ellipse, fill_stroke, lighter, rgb, rgrad, rrect, text, vgrad)

SKIN = (1.0, 0.88, 0.78)
LOOKS = {
    1: dict(hair=(0.18, 0.16, 0.22), cloth=(0.98, 0.98, 1.0), accent=(0.35, 0.6, 0.95), style="long", bg="pink"),
    2: dict(hair=(0.50, 0.30, 0.15), cloth=(1.0, 0.55, 0.2), accent=(0.2, 0.45, 0.85), style="cap", bg="orange"),
    3: dict(hair=(0.82, 0.82, 0.86), cloth=(0.62, 0.45, 0.78), accent=(1.0, 0.55, 0.65), style="bun", bg="pink"),
    4: dict(hair=(0.92, 0.92, 0.95), cloth=(0.97, 0.98, 1.0), accent=(0.3, 0.7, 0.45), style="messy", bg="green"),
    5: dict(hair=(0.7, 0.74, 0.8), cloth=(0.72, 0.76, 0.82), accent=(0.95, 0.35, 0.3), style="robot", bg="blue"),
}
EXPRESSIONS = ["smile", "happy", "sad", "surprised", "angry", "blush", "think", "laugh"]
PROFILES = {
    1: "住在海边的女孩。\n喜欢闪闪发光的东西，\n梦想是看遍大海的宝物。",
    2: "渔夫家的少年。\n每天都在码头帮忙，\n目标是钓到大鱼！",
    3: "开花店的老奶奶。\n做的料理很好吃，\n对大家都很温柔。",
    4: "研究海洋生物的博士。\n一说起鱼就停不下来，\n其实很怕水。",
    5: "在海边捡罐头的机器人。\n最喜欢空罐头，\n梦想是去月亮上看看。",
    6: "在码头钓鱼的猫。\n悠闲又可靠，\n会替你钓一整天的鱼喵！",
}


def expression(key):
    if str(key).isdigit():
        return EXPRESSIONS[(int(key) - 1) % len(EXPRESSIONS)]
    return EXPRESSIONS[sum(map(ord, str(key))) % len(EXPRESSIONS)]


def human_face(ctx, cx, cy, r, expr, blink=False):
    ey = cy + r * 0.1
    for sx in (-1, 1):
        x = cx + sx * r * 0.38
        rgb(ctx, INK)
        ctx.set_line_width(r * 0.07)
        ctx.set_line_cap(1)
        if blink or expr in ("happy", "laugh", "think"):
            ctx.arc(x, ey + r * 0.06, r * 0.13, math.pi * 1.15, math.pi * 1.85)
            ctx.stroke()
        else:
            ellipse(ctx, x, ey, r * 0.12, r * 0.17 if expr != "surprised" else r * 0.2)
            ctx.set_source(vgrad(ey - r * 0.17, ey + r * 0.17, [(0, (0.25, 0.2, 0.35)), (1, (0.45, 0.35, 0.6))]))
            ctx.fill()
            ellipse(ctx, x - r * 0.04, ey - r * 0.07, r * 0.045, r * 0.05)
            rgb(ctx, WHITE)
            ctx.fill()
        rgb(ctx, darker((0.4, 0.3, 0.2), 0.2))
        ctx.set_line_width(r * 0.05)
        if expr == "angry":
            ctx.move_to(x - sx * r * 0.2, ey - r * 0.32)
            ctx.line_to(x + sx * r * 0.12, ey - r * 0.22)
        elif expr == "sad":
            ctx.move_to(x - sx * r * 0.18, ey - r * 0.22)
            ctx.line_to(x + sx * r * 0.12, ey - r * 0.32)
        else:
            ctx.move_to(x - r * 0.14, ey - r * 0.3)
            ctx.curve_to(x - r * 0.05, ey - r * 0.36, x + r * 0.05, ey - r * 0.36, x + r * 0.14, ey - r * 0.3)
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


def robot_face(ctx, cx, cy, r, expr, blink=False):
    for sx in (-1, 1):
        x = cx + sx * r * 0.38
        ellipse(ctx, x, cy, r * 0.2, r * 0.2)
        rgb(ctx, (0.15, 0.18, 0.22))
        ctx.fill()
        if blink:
            ctx.rectangle(x - r * 0.14, cy - r * 0.02, r * 0.28, r * 0.05)
        elif expr in ("happy", "laugh"):
            ctx.arc(x, cy + r * 0.06, r * 0.11, math.pi * 1.1, math.pi * 1.9)
            rgb(ctx, (0.4, 1.0, 0.9))
            ctx.set_line_width(r * 0.06)
            ctx.stroke()
            continue
        else:
            ellipse(ctx, x, cy, r * 0.11, r * 0.11 if expr != "sad" else r * 0.06)
        rgb(ctx, (0.4, 1.0, 0.9) if expr != "angry" else (1.0, 0.45, 0.35))
        ctx.fill()
    rrect(ctx, cx - r * 0.25, cy + r * 0.38, r * 0.5, r * 0.12, r * 0.05)
    rgb(ctx, (0.15, 0.18, 0.22))
    ctx.fill()
    if expr in ("blush", "happy"):
        for sx in (-1, 1):
            ellipse(ctx, cx + sx * r * 0.62, cy + r * 0.3, r * 0.1, r * 0.06)
            rgb(ctx, (1.0, 0.5, 0.55), 0.7)
            ctx.fill()


def hair_back(ctx, cx, cy, r, look):
    hair = look["hair"]
    if look["style"] == "long":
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
    if style == "cap":
        ctx.move_to(cx - r * 1.02, cy - r * 0.15)
        ctx.curve_to(cx - r * 1.0, cy - r * 1.25, cx + r * 1.0, cy - r * 1.25, cx + r * 1.02, cy - r * 0.15)
        ctx.close_path()
        fill_stroke(ctx, hair, darker(hair, 0.5), 2)
        ctx.move_to(cx - r * 1.0, cy - r * 0.45)
        ctx.curve_to(cx - r * 0.9, cy - r * 1.45, cx + r * 0.9, cy - r * 1.45, cx + r * 1.0, cy - r * 0.45)
        ctx.close_path()
        fill_stroke(ctx, look["accent"], darker(look["accent"], 0.5), 2)
        ctx.move_to(cx - r * 1.0, cy - r * 0.45)
        ctx.curve_to(cx - r * 0.2, cy - r * 0.62, cx + r * 0.6, cy - r * 0.6, cx + r * 1.5, cy - r * 0.3)
        ctx.line_to(cx + r * 1.0, cy - r * 0.45)
        fill_stroke(ctx, darker(look["accent"], 0.15), darker(look["accent"], 0.5), 2)
        return
    ctx.move_to(cx - r * 1.05, cy)
    ctx.curve_to(cx - r * 1.15, cy - r * 1.3, cx + r * 1.15, cy - r * 1.3, cx + r * 1.05, cy)
    if style == "messy":
        for k in range(6, -1, -1):
            x = cx - r + k * r / 3
            ctx.line_to(x + r * 0.1, cy - r * (0.55 + 0.15 * (k % 2)))
    else:
        ctx.curve_to(cx + r * 0.7, cy - r * 0.55, cx + r * 0.2, cy - r * 0.45, cx, cy - r * 0.6)
        ctx.curve_to(cx - r * 0.3, cy - r * 0.4, cx - r * 0.8, cy - r * 0.5, cx - r * 1.05, cy)
    ctx.close_path()
    ctx.set_source(vgrad(cy - r * 1.2, cy, [(0, lighter(hair, 0.25)), (1, hair)]))
    ctx.fill_preserve()
    rgb(ctx, darker(hair, 0.5))
    ctx.set_line_width(2)
    ctx.stroke()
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


def glasses(ctx, cx, cy, r):
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * r * 0.38, cy + r * 0.1, r * 0.24, r * 0.22)
        rgb(ctx, (0.25, 0.25, 0.3))
        ctx.set_line_width(r * 0.05)
        ctx.stroke()
    ctx.move_to(cx - r * 0.14, cy + r * 0.08)
    ctx.line_to(cx + r * 0.14, cy + r * 0.08)
    ctx.stroke()


def torso(ctx, cx, top, wd, look, bob=0.0):
    cloth, accent = look["cloth"], look["accent"]
    ctx.move_to(cx - wd * 0.35, top)
    ctx.curve_to(cx - wd * 0.55, top + 10, cx - wd * 0.6, top + 60, cx - wd * 0.62, top + 200)
    ctx.line_to(cx + wd * 0.62, top + 200)
    ctx.curve_to(cx + wd * 0.6, top + 60, cx + wd * 0.55, top + 10, cx + wd * 0.35, top)
    ctx.close_path()
    ctx.set_source(vgrad(top, top + 200, [(0, lighter(cloth, 0.2)), (1, darker(cloth, 0.1))]))
    ctx.fill_preserve()
    rgb(ctx, darker(cloth, 0.45))
    ctx.set_line_width(2)
    ctx.stroke()
    style = look["style"]
    if style == "long":
        ctx.move_to(cx - 18, top + 4)
        ctx.line_to(cx, top + 20)
        ctx.line_to(cx + 18, top + 4)
        rgb(ctx, accent)
        ctx.set_line_width(5)
        ctx.stroke()
    elif style == "cap":
        for sx in (-1, 1):
            ctx.rectangle(cx + sx * 22 - 10, top + 8, 20, 90)
            rgb(ctx, (1.0, 0.45, 0.1))
            ctx.fill()
        ctx.rectangle(cx - 32, top + 60, 64, 8)
        rgb(ctx, (0.95, 0.95, 0.3))
        ctx.fill()
    elif style == "bun":
        for y in range(int(top + 20), int(top + 180), 18):
            ellipse(ctx, cx, y, 3, 3)
            rgb(ctx, WHITE)
            ctx.fill()
    elif style == "messy":
        ctx.move_to(cx, top + 6)
        ctx.line_to(cx - 8, top + 24)
        ctx.line_to(cx, top + 80)
        ctx.line_to(cx + 8, top + 24)
        ctx.close_path()
        rgb(ctx, accent)
        ctx.fill()
        ctx.move_to(cx - 24, top + 2)
        ctx.line_to(cx - 6, top + 70)
        ctx.move_to(cx + 24, top + 2)
        ctx.line_to(cx + 6, top + 70)
        rgb(ctx, darker(cloth, 0.35))
        ctx.set_line_width(2)
        ctx.stroke()


def robot(ctx, cx, cy, r, expr, blink, frame):
    ctx.move_to(cx, cy - r * 1.0)
    ctx.line_to(cx, cy - r * 1.45)
    rgb(ctx, (0.4, 0.42, 0.48))
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, cx, cy - r * 1.5, r * 0.14, r * 0.14)
    rgb(ctx, (1.0, 0.4, 0.35) if frame != "2" else (1.0, 0.85, 0.3))
    ctx.fill()
    rrect(ctx, cx - r, cy - r * 0.95, r * 2, r * 1.8, r * 0.4)
    ctx.set_source(vgrad(cy - r, cy + r, [(0, (0.88, 0.9, 0.94)), (1, (0.62, 0.66, 0.74))]))
    ctx.fill_preserve()
    rgb(ctx, (0.3, 0.32, 0.38))
    ctx.set_line_width(2.5)
    ctx.stroke()
    rrect(ctx, cx - r * 0.8, cy - r * 0.5, r * 1.6, r * 1.1, r * 0.3)
    rgb(ctx, (0.2, 0.24, 0.3))
    ctx.fill()
    robot_face(ctx, cx, cy, r, expr, blink)
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * r * 1.05, cy, r * 0.16, r * 0.3)
        fill_stroke(ctx, (0.8, 0.35, 0.3), (0.3, 0.1, 0.1), 1.5)


def robot_body(ctx, cx, top):
    rrect(ctx, cx - 50, top + 6, 100, 150, 14)
    ctx.set_source(vgrad(top, top + 160, [(0, (0.85, 0.87, 0.92)), (1, (0.6, 0.64, 0.72))]))
    ctx.fill_preserve()
    rgb(ctx, (0.3, 0.32, 0.38))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.rectangle(cx - 50, top + 50, 100, 56)
    rgb(ctx, (0.95, 0.35, 0.3))
    ctx.fill()
    ellipse(ctx, cx - 8, top + 78, 22, 10)
    rgb(ctx, WHITE)
    ctx.fill()
    ctx.move_to(cx + 12, top + 78)
    ctx.line_to(cx + 28, top + 68)
    ctx.line_to(cx + 28, top + 88)
    ctx.close_path()
    ctx.fill()
    for sx in (-1, 1):
        ctx.move_to(cx + sx * 50, top + 30)
        ctx.curve_to(cx + sx * 74, top + 60, cx + sx * 70, top + 100, cx + sx * 62, top + 120)
        rgb(ctx, (0.45, 0.48, 0.55))
        ctx.set_line_width(8)
        ctx.stroke()


def person_at(ctx, chara, cx, cy, r, key="1", frame=0):
    """Head centre (cx, cy) and head radius r; the torso runs down from the chin."""
    look = LOOKS.get(chara, LOOKS[1])
    expr = expression(key)
    frame = str(frame)
    blink = frame == "2" and expr not in ("happy", "laugh")
    if frame == "2" and expr in ("happy", "laugh"):
        cy -= r * 0.06
    if look["style"] == "robot":
        robot_body(ctx, cx, cy + r * 0.85)
        robot(ctx, cx, cy, r, expr, blink, frame)
        return
    hair_back(ctx, cx, cy, r, look)
    torso(ctx, cx, cy + r * 0.95, r * 2.4, look)
    ctx.rectangle(cx - r * 0.22, cy + r * 0.7, r * 0.44, r * 0.4)
    rgb(ctx, darker(SKIN, 0.08))
    ctx.fill()
    ellipse(ctx, cx, cy, r, r * 1.02)
    ctx.set_source(rgrad(cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.2, [(0, lighter(SKIN, 0.4)), (1, SKIN)]))
    ctx.fill_preserve()
    rgb(ctx, (0.6, 0.42, 0.32))
    ctx.set_line_width(2)
    ctx.stroke()
    human_face(ctx, cx, cy, r, expr, blink)
    hair_front(ctx, cx, cy, r, look)
    if look["style"] == "messy":
        glasses(ctx, cx, cy, r)
        ctx.move_to(cx - r * 0.3, cy + r * 0.42)
        ctx.curve_to(cx - r * 0.1, cy + r * 0.3, cx + r * 0.1, cy + r * 0.3, cx + r * 0.3, cy + r * 0.42)
        rgb(ctx, look["hair"])
        ctx.set_line_width(r * 0.1)
        ctx.stroke()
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
    rrect(ctx, cx - 40, h - 20, 52, 16, 8)
    ctx.set_source(vgrad(h - 20, h - 4, [(0, light), (1, base)]))
    ctx.fill_preserve()
    rgb(ctx, dark)
    ctx.set_line_width(1.2)
    ctx.stroke()
    text(ctx, CHARA_NAMES[chara], cx - 14, h - 12, 10.5, WHITE, outline=dark, outline_w=2)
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
        catpaint.head(ctx, 70, 120, 40, "smile")
        catpaint.body(ctx, 70, 250)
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
    text(ctx, PROFILES[chara], 194, 88, 10.5, INK, bold=False, width=104, anchor_y=0, spacing=3)
