"""Buttons, windows, panels, bars, badges and other interface pieces."""

import math

import cairo

from .base import (COLORS, INK, RARITY, WHITE, can, coin, darker, ellipse, fill_stroke, gear, glossy_panel,
                   heart, heart_path, lighter, lock, mix, rgb, rgrad, rrect, sparkle, star_path, text, vgrad)

CREAM = (1.0, 0.97, 0.88)
PAPER = (1.0, 0.99, 0.95)
BROWN = (0.55, 0.35, 0.18)


def _family(color, pressed):
    light, base, dark = COLORS[color]
    if pressed:
        return darker(light, 0.18), darker(base, 0.2), darker(dark, 0.2)
    return light, base, dark


def small_icon(ctx, icon, cx, cy, s):
    if icon == "fish":
        ellipse(ctx, cx - s * 0.15, cy, s * 0.62, s * 0.36)
        rgb(ctx, WHITE)
        ctx.fill()
        ctx.move_to(cx + s * 0.35, cy)
        ctx.line_to(cx + s * 0.85, cy - s * 0.38)
        ctx.line_to(cx + s * 0.85, cy + s * 0.38)
        ctx.close_path()
        ctx.fill()
        ellipse(ctx, cx - s * 0.45, cy - s * 0.06, s * 0.08, s * 0.08)
        rgb(ctx, INK)
        ctx.fill()
    elif icon == "heart":
        heart(ctx, cx, cy, s * 0.75, (1, 0.42, 0.55))
    elif icon == "can":
        can(ctx, cx, cy, s * 0.6)
    elif icon == "special":
        star_path(ctx, cx, cy, s * 0.8, s * 0.38)
        fill_stroke(ctx, (1, 0.88, 0.3), (0.6, 0.4, 0.05), 1.2)
    elif icon == "coin":
        coin(ctx, cx, cy, s * 0.7)


def app_badge(ctx, x, y, side, kind):
    """A little app icon on the more-apps buttons: what each recommended app is about."""
    boards = {"fish": ((0.40, 0.80, 0.98), (0.10, 0.45, 0.78)), "cat": ((1.0, 0.86, 0.55), (0.95, 0.58, 0.22)),
              "more": ((0.70, 0.92, 0.55), (0.25, 0.62, 0.25))}
    top_c, bottom_c = boards[kind]
    rrect(ctx, x, y, side, side, side * 0.24)
    fill_stroke(ctx, vgrad(y, y + side, [(0, top_c), (1, bottom_c)]), WHITE, 1.5)
    cx, cy, s = x + side / 2, y + side / 2, side / 2
    if kind == "fish":
        small_icon(ctx, "fish", cx - s * 0.05, cy, s * 0.95)
    elif kind == "cat":
        from . import cat as catpaint
        catpaint.head(ctx, cx, cy + s * 0.12, s * 0.52, "smile", hat=False)
    else:
        for k in range(4):
            rrect(ctx, cx - s * 0.62 + (k % 2) * s * 0.66, cy - s * 0.62 + (k // 2) * s * 0.66,
                  s * 0.56, s * 0.56, s * 0.14)
            rgb(ctx, WHITE)
            ctx.fill()


def button(ctx, w, h, caption="", color="orange", pressed=False, size=None, icon=None, badge=None):
    light, base, dark = _family(color, pressed)
    lip = 2 if pressed else 4
    top = 2 if pressed else 0
    r = min(h / 2, 14)
    rrect(ctx, 1, top + lip, w - 2, h - top - lip - 0.5, r)
    rgb(ctx, darker(dark, 0.15))
    ctx.fill()
    body_h = h - lip - top - 1
    rrect(ctx, 1, top + 0.5, w - 2, body_h, r)
    fill_stroke(ctx, vgrad(top, top + body_h, [(0, light), (0.5, base), (1, mix(base, dark, 0.35))]), dark, 1.5)
    rrect(ctx, 4, top + 2.5, w - 8, body_h * 0.42, max(1, r - 3))
    ctx.set_source(vgrad(top, top + body_h * 0.5, [(0, WHITE, 0.6 if not pressed else 0.3), (1, WHITE, 0.05)]))
    ctx.fill()
    size = size or min(h * 0.5, 18)
    cy = top + body_h / 2 + 0.5
    cx = w / 2
    if badge:
        side = body_h - 8
        app_badge(ctx, 8, top + 4.5, side, badge)
        cx = (8 + side + w) / 2
    if icon:
        s = size * 0.8
        from .base import text_size
        tw, _ = text_size(ctx, caption, size)
        total = s * 2 + 4 + tw
        small_icon(ctx, icon, cx - total / 2 + s, cy, s)
        cx = cx - total / 2 + s * 2 + 4 + tw / 2
    text(ctx, caption, cx, cy, size, WHITE, outline=darker(dark, 0.1), outline_w=max(2.2, size * 0.2),
         max_w=w - 10)


def preset_button(ctx, w, h, caption, pressed=False):
    # "_on" marks the chosen preset, so it reads as selected (warm) rather than only darker.
    button(ctx, w, h, caption, "orange" if pressed else "blue", pressed, size=13)


def arrow_button(ctx, w, h, direction="up", pressed=False):
    light, base, dark = _family("blue", pressed)
    off = 2 if pressed else 0
    cx, cy = w / 2, h / 2 + off / 2
    rrect(ctx, 2, 1 + off, w - 4, h - 3 - off, 8)
    fill_stroke(ctx, vgrad(0, h, [(0, light), (1, base)]), dark, 1.5)
    s = h * 0.28
    sign = -1 if direction == "up" else 1
    ctx.move_to(cx - s * 1.3, cy - sign * s * 0.6)
    ctx.line_to(cx + s * 1.3, cy - sign * s * 0.6)
    ctx.line_to(cx, cy + sign * s * 0.8)
    ctx.close_path()
    fill_stroke(ctx, WHITE, darker(dark, 0.1), 1.2)


def side_arrow(ctx, w, h, direction="left", pressed=False):
    light, base, dark = _family("orange", pressed)
    sign = -1 if direction == "left" else 1
    cx, cy = w / 2, h / 2 + (1.5 if pressed else 0)
    hw, hh = w * 0.42, h * 0.42
    ctx.move_to(cx + sign * hw, cy)
    ctx.line_to(cx - sign * hw * 0.8, cy - hh)
    ctx.line_to(cx - sign * hw * 0.8, cy + hh)
    ctx.close_path()
    ctx.set_source(vgrad(cy - hh, cy + hh, [(0, light), (1, base)]))
    ctx.fill_preserve()
    rgb(ctx, dark)
    ctx.set_line_width(2)
    ctx.set_line_join(1)
    ctx.stroke()


def gear_button(ctx, w, h, pressed=False):
    light, base, dark = _family("orange", pressed)
    r = w / 2 - 1.5
    ellipse(ctx, w / 2, h / 2 + (1 if pressed else 0), r, r)
    fill_stroke(ctx, vgrad(0, h, [(0, light), (1, base)]), dark, 1.8)
    gear(ctx, w / 2, h / 2 + (1 if pressed else 0), r * 0.62)


def tab_icon(ctx, icon, cx, cy, s, col):
    if icon == "fish":
        ellipse(ctx, cx - s * 0.15, cy, s * 0.75, s * 0.45)
        fill_stroke(ctx, (0.55, 0.8, 1.0), col, 1.6)
        ctx.move_to(cx + s * 0.5, cy)
        ctx.line_to(cx + s * 1.0, cy - s * 0.45)
        ctx.line_to(cx + s * 1.0, cy + s * 0.45)
        ctx.close_path()
        fill_stroke(ctx, (0.55, 0.8, 1.0), col, 1.6)
        ellipse(ctx, cx - s * 0.55, cy - s * 0.08, s * 0.1, s * 0.1)
        rgb(ctx, col)
        ctx.fill()
    elif icon == "story":
        heart(ctx, cx, cy + s * 0.05, s * 0.85, (1.0, 0.45, 0.58))
    elif icon == "book":
        rrect(ctx, cx - s, cy - s * 0.75, s * 2, s * 1.5, s * 0.2)
        fill_stroke(ctx, (0.45, 0.7, 0.35), col, 1.6)
        rrect(ctx, cx - s * 0.8, cy - s * 0.6, s * 1.6, s * 1.2, s * 0.12)
        rgb(ctx, PAPER)
        ctx.fill()
        ellipse(ctx, cx - s * 0.1, cy, s * 0.45, s * 0.25)
        rgb(ctx, (0.3, 0.55, 0.85))
        ctx.fill()
        ctx.move_to(cx + s * 0.25, cy)
        ctx.line_to(cx + s * 0.6, cy - s * 0.25)
        ctx.line_to(cx + s * 0.6, cy + s * 0.25)
        ctx.close_path()
        ctx.fill()
    elif icon == "shop":
        ctx.move_to(cx - s, cy - s * 0.35)
        ctx.line_to(cx - s * 0.8, cy - s * 0.8)
        ctx.line_to(cx + s * 0.8, cy - s * 0.8)
        ctx.line_to(cx + s, cy - s * 0.35)
        ctx.close_path()
        fill_stroke(ctx, (0.95, 0.35, 0.35), col, 1.5)
        ctx.rectangle(cx - s * 0.85, cy - s * 0.35, s * 1.7, s * 1.15)
        fill_stroke(ctx, PAPER, col, 1.5)
        ctx.rectangle(cx - s * 0.3, cy + s * 0.1, s * 0.6, s * 0.7)
        fill_stroke(ctx, (0.78, 0.55, 0.32), col, 1.2)
    elif icon == "setting":
        gear(ctx, cx, cy, s * 0.95, col)
        gear(ctx, cx, cy, s * 0.7, (0.85, 0.88, 0.92))
        ellipse(ctx, cx, cy, s * 0.25, s * 0.25)
        rgb(ctx, col)
        ctx.fill()


def tab_button(ctx, w, h, caption, icon, pressed=False):
    # "_on" also marks the current tab: a lit, sunken tab.
    base = (0.98, 0.86, 0.55) if pressed else (1.0, 0.98, 0.92)
    edge = (0.72, 0.45, 0.18) if pressed else (0.55, 0.62, 0.72)
    rrect(ctx, 3, 3, w - 6, h - 6, 10)
    fill_stroke(ctx, vgrad(3, h - 3, [(0, lighter(base, 0.3)), (1, base)]), edge, 2)
    col = (0.62, 0.33, 0.08) if pressed else (0.28, 0.35, 0.48)
    tab_icon(ctx, icon, w / 2, h * 0.38 + (1 if pressed else 0), 11, col)
    text(ctx, caption, w / 2, h - 13 + (1 if pressed else 0), 12, col)


def header_button(ctx, w, h, caption, window_x, pressed=False):
    """Rod and bait buttons of the header: a window on the item picture (drawn beneath the
    button, so the window is a hole) with the caption under it and a small swap mark beside it."""
    light, base, dark = _family("wood", pressed)
    ctx.set_fill_rule(1)  # even-odd: the window stays transparent
    rrect(ctx, 2, 2, w - 4, h - 4, 10)
    rrect(ctx, window_x - 19, 3, 38, 38, 7)
    ctx.set_source(vgrad(0, h, [(0, light), (1, base)]))
    ctx.fill()
    ctx.set_fill_rule(0)
    rrect(ctx, 2, 2, w - 4, h - 4, 10)
    rgb(ctx, dark)
    ctx.set_line_width(2)
    ctx.stroke()
    rrect(ctx, window_x - 19, 3, 38, 38, 7)
    rgb(ctx, WHITE, 0.9)
    ctx.set_line_width(2.2)
    ctx.stroke()
    text(ctx, caption, window_x, h - 10, 12, WHITE, outline=dark, outline_w=2.4)
    spare = 12 if window_x > w / 2 else w - 22
    sx, sy = spare + 5, h / 2 - 2
    ellipse(ctx, sx, sy, 8, 8)
    fill_stroke(ctx, (1, 0.98, 0.9), dark, 1.3)
    ctx.set_line_width(1.6)
    rgb(ctx, dark)
    ctx.arc(sx, sy, 4.2, math.pi * 1.1, math.pi * 1.9)
    ctx.stroke()
    ctx.arc(sx, sy, 4.2, math.pi * 0.1, math.pi * 0.9)
    ctx.stroke()
    for ax, ay, d in ((sx + 4, sy - 2.5, 1), (sx - 4, sy + 2.5, -1)):
        ctx.move_to(ax - 2.2 * d, ay - 0.4 * d)
        ctx.line_to(ax + 1.2 * d, ay - 1.8 * d)
        ctx.line_to(ax + 1.0 * d, ay + 1.8 * d)
        ctx.close_path()
        ctx.fill()


def window(ctx, w, h, title="", title_y=None):
    """A cream window with a blue border; title_y is the title's height above the centre."""
    rrect(ctx, 3, 5, w - 6, h - 6, 16)
    rgb(ctx, (0, 0, 0), 0.18)
    ctx.fill()
    rrect(ctx, 2, 2, w - 4, h - 6, 16)
    rgb(ctx, (0.27, 0.55, 0.85))
    ctx.fill()
    rrect(ctx, 7, 7, w - 14, h - 16, 12)
    ctx.set_source(vgrad(7, h - 9, [(0, PAPER), (1, CREAM)]))
    ctx.fill()
    # faint wave pattern near the bottom
    ctx.save()
    rrect(ctx, 7, 7, w - 14, h - 16, 12)
    ctx.clip()
    for k in range(3):
        y = h - 20 - k * 9
        ctx.move_to(0, y)
        for x in range(0, int(w) + 20, 20):
            ctx.curve_to(x + 5, y - 4, x + 15, y - 4, x + 20, y)
        rgb(ctx, (0.55, 0.75, 0.95), 0.18)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.restore()
    if title:
        ty = h / 2 - (title_y if title_y is not None else h / 2 - 22)
        ribbon(ctx, w / 2, ty, min(w - 40, 24 + 18 * len(title)), 26, title)


# The gift window's body is square; the picture is taller so that a foot under the body holds the
# close button (120 x 34, 145 under the centre) and the story's text does not show between them.
REWARD_BODY = 260


def reward_window(ctx, w, h, title="", title_y=None):
    """The story's gift window: the reward's name is drawn in white 50 points under the centre,
    so it gets a dark band to stand on; under the body a foot carries the close button."""
    top = (h - REWARD_BODY) / 2
    foot_w, foot_bottom = 150, h / 2 + 145 + 21
    rrect(ctx, w / 2 - foot_w / 2 + 1, top + REWARD_BODY - 30, foot_w, foot_bottom - (top + REWARD_BODY - 30) + 2, 14)
    rgb(ctx, (0, 0, 0), 0.18)
    ctx.fill()
    rrect(ctx, w / 2 - foot_w / 2, top + REWARD_BODY - 30, foot_w, foot_bottom - (top + REWARD_BODY - 30), 14)
    rgb(ctx, (0.27, 0.55, 0.85))
    ctx.fill()
    rrect(ctx, w / 2 - foot_w / 2 + 5, top + REWARD_BODY - 30, foot_w - 10, foot_bottom - (top + REWARD_BODY - 30) - 5, 10)
    rgb(ctx, CREAM)
    ctx.fill()
    ctx.save()
    ctx.translate(0, top)
    window(ctx, w, REWARD_BODY, title, title_y)
    ctx.restore()
    rrect(ctx, w / 2 - 96, h / 2 + 50 - 12, 192, 24, 10)
    rgb(ctx, (0.22, 0.42, 0.7))
    ctx.fill()


def ribbon(ctx, cx, cy, w, h, caption, color="orange", size=15):
    light, base, dark = COLORS[color]
    x0, x1 = cx - w / 2, cx + w / 2
    for sgn in (-1, 1):
        ex = cx + sgn * (w / 2 + 8)
        ctx.move_to(cx + sgn * (w / 2 - 6), cy - h / 2 + 4)
        ctx.line_to(ex + sgn * 4, cy - h / 2 + 4)
        ctx.line_to(ex - sgn * 2, cy + 2)
        ctx.line_to(ex + sgn * 4, cy + h / 2 + 2)
        ctx.line_to(cx + sgn * (w / 2 - 6), cy + h / 2 + 2)
        ctx.close_path()
        rgb(ctx, dark)
        ctx.fill()
    rrect(ctx, x0, cy - h / 2, w, h, 5)
    fill_stroke(ctx, vgrad(cy - h / 2, cy + h / 2, [(0, light), (1, base)]), dark, 1.5)
    text(ctx, caption, cx, cy, size, WHITE, outline=dark, outline_w=2.6, max_w=w - 8)


# Behind the white page numbers ("1/4"): dark enough for 4.5:1 against white at every pixel.
PAGE_PLATE = ((0.16, 0.36, 0.62), (0.10, 0.26, 0.50))


def page_plate(ctx, cx, cy, w=56, h=22):
    rrect(ctx, cx - w / 2, cy - h / 2, w, h, h / 2)
    fill_stroke(ctx, vgrad(cy - h / 2, cy + h / 2, [(0, PAGE_PLATE[0]), (1, PAGE_PLATE[1])]),
                (0.92, 0.96, 1.0), 1.5)


def title(ctx, w, h, caption, title_h=None, plate_below=None):
    """A ribbon title. A screen whose page number has no picture of its own gets its plate from
    the title: title_h is then the ribbon's height at the picture's middle and plate_below the
    number's distance under it."""
    th = title_h or h
    ribbon(ctx, w / 2, h / 2, w - 28, th - 10, caption, "blue", size=min(20, th * 0.5))
    if plate_below:
        page_plate(ctx, w / 2, h / 2 + plate_below)


def list_panel(ctx, w, h, title, window_top=0, window_h=None):
    """The list window; window_top and window_h place it inside a taller, otherwise clear picture
    when the list's centre is not the centre of its rows (the special items)."""
    ctx.translate(0, window_top)
    h = window_h or h
    window(ctx, w, h, "")
    # title band: the rows start 30 points below the top
    rrect(ctx, 10, 9, w - 20, 24, 8)
    rgb(ctx, (0.27, 0.55, 0.85), 0.18)
    ctx.fill()
    text(ctx, title, w / 2, 21, 16, (0.15, 0.35, 0.62))


def list_row(ctx, w, h, pressed=False):
    top = 1.5 if pressed else 0
    rrect(ctx, 1, 1 + top, w - 2, h - 3, 9)
    fill = (0.98, 0.93, 0.80) if pressed else (1, 1, 1)
    fill_stroke(ctx, vgrad(0, h, [(0, fill), (1, darker(fill, 0.06))]), (0.62, 0.72, 0.84) if not pressed else (0.85, 0.6, 0.3), 1.5)


def list_iconset(ctx, w, h):
    # icons sit just left of the price labels: coin (x+46, y+10), heart (46, y-10), can (94, y-10)
    cx = w / 2
    coin(ctx, cx + 38, h / 2 - 10, 6)
    heart(ctx, cx + 38, h / 2 + 10, 5.5)
    can(ctx, cx + 86, h / 2 + 10, 4.2)


def img_frame(ctx, w, h):
    rrect(ctx, 1.5, 1.5, w - 3, h - 3, 6)
    rgb(ctx, (0.45, 0.62, 0.82))
    ctx.set_line_width(2)
    ctx.stroke()


def img_key(ctx, w, h):
    rrect(ctx, 2, 2, w - 4, h - 4, 6)
    rgb(ctx, (0.1, 0.12, 0.2), 0.45)
    ctx.fill()
    lock(ctx, w / 2, h / 2 - 1, w * 0.26)


def _pill(ctx, w, h, caption, color, size, outline_w, margin):
    """A rounded bar in one of the colour families with an outlined white caption."""
    light, base, dark = COLORS[color]
    rrect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    fill_stroke(ctx, vgrad(0, h, [(0, light), (1, base)]), dark, 1.2)
    text(ctx, caption, w / 2, h / 2, size, WHITE, outline=dark, outline_w=outline_w, max_w=w - margin)


def badge(ctx, w, h, caption, color):
    _pill(ctx, w, h, caption, color, 10.5, 1.8, 4)


def list_popup(ctx, w, h):
    window(ctx, w, h, "")
    cx, cy = w / 2, h / 2
    # price row at y = 54: coin before -106, heart before -20, can before 64
    rrect(ctx, 14, cy - 54 - 11, w - 28, 22, 8)
    rgb(ctx, (0.27, 0.55, 0.85), 0.12)
    ctx.fill()
    coin(ctx, cx - 116, cy - 54, 7)
    heart(ctx, cx - 30, cy - 54, 6.5)
    can(ctx, cx + 54, cy - 54, 5)
    # picture frame at (-86, -4)
    rrect(ctx, cx - 86 - 24, cy + 4 - 24, 48, 48, 8)
    fill_stroke(ctx, WHITE, (0.45, 0.62, 0.82), 2)
    # The item's name is drawn in white at (34, 18) from the centre: give it a dark ribbon.
    rrect(ctx, cx - 50, cy - 29, 172, 22, 8)
    rgb(ctx, (0.22, 0.42, 0.7))
    ctx.fill()
    # description area below the name, right of the picture
    rrect(ctx, cx - 50, cy - 5, 172, 44, 8)
    rgb(ctx, WHITE, 0.7)
    ctx.fill()


def big_button(ctx, w, h, caption, sub, icon, color, pressed=False):
    light, base, dark = _family(color, pressed)
    off = 3 if pressed else 0
    rrect(ctx, 2, 6, w - 4, h - 7, 18)
    rgb(ctx, darker(dark, 0.2))
    ctx.fill()
    rrect(ctx, 2, 1 + off, w - 4, h - 8, 18)
    fill_stroke(ctx, vgrad(0, h, [(0, light), (0.6, base), (1, dark)]), dark, 2)
    ellipse(ctx, 52, h / 2 - 2 + off, 36, 36)
    rgb(ctx, WHITE, 0.85)
    ctx.fill()
    if icon == "special":
        from .fish import special_item
        ctx.save()
        ctx.translate(52 - 28, h / 2 - 30 + off)
        special_item(ctx, 0, 56)
        ctx.restore()
    else:
        can(ctx, 52, h / 2 - 2 + off, 17)
    text(ctx, caption, 160, h / 2 - 12 + off, 24, WHITE, outline=dark, outline_w=3.5)
    text(ctx, sub, 160, h / 2 + 18 + off, 12, WHITE, outline=dark, outline_w=2.4, max_w=w - 110)


def canshop_top(ctx, w, h):
    window(ctx, w, h, "罐头商店", title_y=h / 2 - 22)
    # the buttons sit 16 and 84 points below the centre; the text goes above them
    can(ctx, 42, 74, 16)
    can(ctx, w - 42, 74, 16, (0.3, 0.55, 0.9))
    text(ctx, "罐头可以用来购买\n特殊道具和营养饮料。", w / 2, 74, 12.5, INK, spacing=2)


def question(ctx, w, h):
    # drawn over an unknown fish's black silhouette: a mark only, so the shape stays one clean black
    text(ctx, "?", w / 2, h / 2 + 1, h * 0.7, (0.95, 0.6, 0.15), outline=WHITE, outline_w=3)


def new_badge(ctx, w, h):
    # centred 20 points left of and 24 points above the picture's centre, i.e. on a slot's
    # top-left corner (and on the top-left corner of the settings' more-apps button)
    bx, by = w / 2 - 20, h / 2 - 24
    rrect(ctx, bx - 17, by - 8, 34, 16, 8)
    fill_stroke(ctx, vgrad(by - 8, by + 8, [(0, (1, 0.5, 0.45)), (1, (0.9, 0.15, 0.2))]), WHITE, 1.5)
    text(ctx, "NEW", bx, by + 0.5, 10, WHITE)


def slot_frame(ctx, w, h, pressed=False):
    rrect(ctx, 2, 2, w - 4, h - 4, 10)
    fill = (1.0, 0.94, 0.78) if pressed else (1, 1, 1)
    fill_stroke(ctx, vgrad(0, h, [(0, fill), (1, darker(fill, 0.08))]), (0.85, 0.55, 0.25) if pressed else (0.55, 0.70, 0.88), 2)
    ellipse(ctx, w / 2, h / 2 + 4, 28, 22)
    rgb(ctx, (0.75, 0.88, 1.0), 0.35)
    ctx.fill()


def book_bubble(ctx, w, h, rare, tail):
    col = RARITY[rare]
    # the number is written 55 above the bottom, so an upward tail may only be 6 high for the
    # number's tab and the stars to stay inside the body
    body_top, body_bot = (0, h - 8) if tail == "down" else (6, h)
    # labels: number at 55 from the bottom, name at 34, count at 20
    rrect(ctx, 2, body_top + 1, w - 4, body_bot - body_top - 2, 10)
    if tail == "down":
        ctx.move_to(w / 2 - 7, body_bot - 2)
        ctx.line_to(w / 2, h)
        ctx.line_to(w / 2 + 7, body_bot - 2)
    else:
        ctx.move_to(w / 2 - 7, body_top + 2)
        ctx.line_to(w / 2, 0)
        ctx.line_to(w / 2 + 7, body_top + 2)
    ctx.close_path()
    fill_stroke(ctx, vgrad(0, h, [(0, lighter(col, 0.75)), (1, lighter(col, 0.55))]), darker(col, 0.25), 1.6)
    # number tab in the top-left corner: the game writes the number in white, so the tab is
    # dark enough for it on every rarity colour
    ny = h - 55
    rrect(ctx, 4, ny - 6, 31, 12, 5)
    rgb(ctx, mix(darker(col, 0.45), (0.16, 0.22, 0.34), 0.35))
    ctx.fill()
    # up to six stars, kept right of the tab and 4 points inside the frame
    for i in range(rare + 1):
        star_path(ctx, w - 10 - i * 6.6, ny, 3.1)
        fill_stroke(ctx, (1, 0.85, 0.2), (0.7, 0.45, 0.05), 0.6)


def stars(ctx, w, h, count):
    """Six stars on a pale plate, every star 4 points inside it."""
    rrect(ctx, 0.75, 0.75, w - 1.5, h - 1.5, (h - 1.5) / 2)
    fill_stroke(ctx, (1.0, 0.97, 0.88), (0.90, 0.80, 0.55), 1)
    r, step = 5.6, (w - 20) / 5.0
    for i in range(6):
        cx = 10 + i * step
        star_path(ctx, cx, h / 2 + 0.5, r)
        if i < count:
            fill_stroke(ctx, (1, 0.82, 0.15), (0.7, 0.42, 0.02), 1)
        else:
            fill_stroke(ctx, (0.85, 0.85, 0.85), (0.6, 0.6, 0.6), 1)


def book_window(ctx, w, h):
    window(ctx, w, h, "")
    cx, cy = w / 2, h / 2

    def at(x, y):
        return cx + x, cy - y
    # picture area at (-38, -31), 120 points
    x, y = at(-38, -31)
    rrect(ctx, x - 62, y - 62, 124, 124, 12)
    ctx.set_source(rgrad(x, y, 5, 80, [(0, (0.85, 0.94, 1.0)), (1, (0.62, 0.80, 0.95))]))
    ctx.fill()
    # name band around the name at (-38, 85): the game writes the name in white, so the band is
    # dark; the description box starts at (-118, 75) under it, so the band starts at the same left
    # edge and ends 3 points above the box
    x0, y0 = at(-118, 94)
    x1, y1 = at(42, 78)
    rrect(ctx, x0, y0, x1 - x0, y1 - y0, 7)
    ctx.set_source(vgrad(y0, y1, [(0, (0.30, 0.56, 0.86)), (1, (0.20, 0.42, 0.72))]))
    ctx.fill()
    # right column captions
    col = (0.25, 0.45, 0.7)
    for cap, yy in (("编号", 82), ("稀有度", 28), ("价格", -22), ("钓到的数量", -62)):
        x, y = at(83, yy)
        text(ctx, cap, x, y, 10.5, col)
    x, y = at(83, 63)
    rrect(ctx, x - 28, y - 10, 56, 20, 8)
    rgb(ctx, WHITE)
    ctx.fill()
    x, y = at(83, -82)
    rrect(ctx, x - 34, y - 10, 68, 20, 8)
    rgb(ctx, WHITE)
    ctx.fill()
    x, y = at(58, -42)
    coin(ctx, x, y, 7)


def hart_badge(ctx, w, h):
    rrect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    fill_stroke(ctx, WHITE, (0.95, 0.45, 0.6), 1.4, alpha=0.95)
    heart(ctx, 10, h / 2, 5.8)


def mission_ribbon(ctx, w, h, caption):
    # drawn in the upper 25 points: the mission cat's portrait starts just under the picture
    ribbon(ctx, w / 2, 12, w - 30, 20, caption, "pink", size=13)


def heart_picture(ctx, w, h):
    ellipse(ctx, w / 2, h / 2, w / 2, h / 2)
    ctx.set_source(rgrad(w / 2, h / 2, 2, w / 2, [(0, (1, 0.8, 0.85), 0.8), (1, (1, 0.8, 0.85), 0)]))
    ctx.fill()
    heart(ctx, w / 2, h / 2 + 1, w * 0.36)


def setting_panel(ctx, w, h, title):
    # the switch frames start 35 under the top: the title sits midway, clear of the frame's edge
    window(ctx, w, h, "")
    text(ctx, title, w / 2, 21, 14, (0.15, 0.35, 0.62))


def sns_panel(ctx, w, h):
    # The panel is centred 74 right of the screen's middle, so a full-width pill would run into
    # the screen edge; it ends just after the last button (at 111, 17 wide) instead.
    right = min(w - 2, w / 2 + (111 - 74) + 17 + 8)
    rrect(ctx, 1, 1, right - 1, h - 2, h / 2 - 1)
    fill_stroke(ctx, (1, 1, 1), (0.55, 0.7, 0.88), 1.5, alpha=0.9)
    text(ctx, "分享", 18, h / 2, 11, (0.25, 0.4, 0.6))


def switch_frame(ctx, w, h, caption):
    rrect(ctx, 2, 2, w - 4, h - 4, 10)
    fill_stroke(ctx, (0.93, 0.97, 1.0), (0.55, 0.7, 0.88), 1.5)
    text(ctx, caption, w / 2, 13, 12, (0.2, 0.35, 0.58))


def switch(ctx, w, h, on, pressed=False):
    base = (0.35, 0.78, 0.35) if on else (0.7, 0.72, 0.76)
    if pressed:
        base = darker(base, 0.2)
    rrect(ctx, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5)
    fill_stroke(ctx, vgrad(0, h, [(0, darker(base, 0.15)), (1, lighter(base, 0.2))]), darker(base, 0.4), 1.3)
    kx = w - h / 2 if on else h / 2
    ellipse(ctx, kx, h / 2, h / 2 - 3, h / 2 - 3)
    fill_stroke(ctx, vgrad(0, h, [(0, WHITE), (1, (0.88, 0.88, 0.9))]), (0.5, 0.5, 0.55), 1)
    # the caption sits on the side the knob has left
    label_x = (w - h) / 2 + 3 if on else w - (w - h) / 2 - 3
    text(ctx, "开" if on else "关", label_x, h / 2, 12, WHITE, outline=darker(base, 0.4), outline_w=2)


def share_button(ctx, w, h, kind, rgb_color, pressed=False):
    col = darker(rgb_color, 0.2) if pressed else rgb_color
    cy = h / 2 + (1 if pressed else 0)
    ellipse(ctx, w / 2, cy, w / 2 - 1.5, h / 2 - 1.5)
    fill_stroke(ctx, vgrad(0, h, [(0, lighter(col, 0.25)), (1, col)]), darker(col, 0.35), 1.3)
    ctx.save()
    ctx.translate(w / 2, cy)
    ctx.scale(w / 34.0, w / 34.0)
    SHARE_MARKS[kind](ctx, col)
    ctx.restore()


def _chat_mark(ctx, col):
    """A speech bubble with three dots: share by message."""
    ellipse(ctx, 0, -1, 11, 8.5)
    ctx.move_to(-6, 5)
    ctx.line_to(-8, 10.5)
    ctx.line_to(-1, 6.5)
    ctx.close_path()
    rgb(ctx, WHITE)
    ctx.fill()
    for x in (-5, 0, 5):
        ellipse(ctx, x, -1, 1.6, 1.6)
        rgb(ctx, darker(col, 0.1))
        ctx.fill()


def _thumb_mark(ctx, col):
    """A thumbs-up: share with friends."""
    rrect(ctx, -10, -2, 5, 11, 1.5)
    rgb(ctx, WHITE)
    ctx.fill()
    ctx.move_to(-3.5, -2)
    ctx.line_to(0, -6)
    ctx.line_to(0.5, -10.5)
    ctx.curve_to(3.5, -10.5, 4, -7, 2.8, -3.5)
    ctx.line_to(8.5, -3.5)
    ctx.curve_to(11, -3.5, 11, 0, 9, 0.5)
    ctx.curve_to(10.5, 2, 10, 4, 8.5, 4.5)
    ctx.curve_to(9.5, 6, 8.5, 8.5, 6.5, 8.5)
    ctx.line_to(-3.5, 8.5)
    ctx.close_path()
    ctx.fill()


def _bird_mark(ctx, col):
    """A small bird in flight: share as a short post."""
    ctx.move_to(-11, -4)
    ctx.curve_to(-8, 3, -1, 5, 3, 4)
    ctx.curve_to(1, 7.5, -3, 9, -7, 8.5)
    ctx.curve_to(-1, 11.5, 7, 9, 9, 2)
    ctx.curve_to(10, -1, 10, -4, 9.5, -5)
    ctx.line_to(12, -8)
    ctx.line_to(8.5, -7)
    ctx.curve_to(6, -10, 1, -9.5, 0.5, -5)
    ctx.curve_to(-4, -4.5, -8, -6, -11, -4)
    ctx.close_path()
    rgb(ctx, WHITE)
    ctx.fill()


SHARE_MARKS = {"line": _chat_mark, "facebook": _thumb_mark, "twitter": _bird_mark}


def plate(ctx, w, h, caption, color):
    _pill(ctx, w, h, caption, color, 11, 2, 6)


def gallery_frame(ctx, w, h, color, pressed=False):
    light, base, dark = _family(color, pressed)
    rrect(ctx, 2, 2, w - 4, h - 4, 10)
    fill_stroke(ctx, vgrad(0, h, [(0, lighter(light, 0.5)), (1, light)]), dark, 2)
    # picture well (70 x 84, 1.5 left of and 1.5 above the centre)
    rrect(ctx, w / 2 - 1.5 - 37, h / 2 - 1.5 - 44, 74, 88, 6)
    rgb(ctx, WHITE)
    ctx.fill()


def name_plate(ctx, w, h, key):
    from names import CHARA_NAMES, PLATE_NAMES
    if key == "none":
        return
    name = PLATE_NAMES.get(key) or CHARA_NAMES.get(int(key) if key.isdigit() else 0) or key
    color = "orange" if key == "cat" else ("grey" if key == "bad" else "pink")
    if key == "ningyo":
        color = "blue"
    plate(ctx, w, h, name, color)


def talk_bubble(ctx, w, h):
    """The cat's bubble: body above a tail that points down at the cat. The timer text sits at
    the picture's centre + 4."""
    body_top, body_bot = 2, h - 14

    def outline(dy=0.0):
        rrect(ctx, 2, body_top + dy, w - 4, body_bot - body_top, 22)
        ctx.move_to(w / 2 - 12, body_bot - 1 + dy)
        ctx.line_to(w / 2 - 2, h - 1)
        ctx.line_to(w / 2 + 10, body_bot - 1 + dy)
        ctx.close_path()
    # A soft shadow and a firm frame keep the bubble's shape clear while a caught fish flies
    # across it; the timer's digits sit on a pale blue well of their own, which a fish's white rim
    # stands out against.
    outline(1.5)
    rgb(ctx, (0.1, 0.15, 0.25), 0.22)
    ctx.fill()
    outline()
    fill_stroke(ctx, WHITE, (0.33, 0.43, 0.56), 2.6)
    # The well is tall enough for the cat's two-line sayings too, which share the timer's place,
    # so neither a line nor the digits straddle its edge.
    rrect(ctx, 12, body_top + 3, w - 24, 6, 3)
    rgb(ctx, (0.88, 0.95, 1.0))
    ctx.fill()
    rrect(ctx, 12, h / 2 - 4 - 23, w - 24, 46, 16)
    rgb(ctx, (0.90, 0.95, 1.0))
    ctx.fill()


STORY_EDGE = {True: (0.95, 0.62, 0.25), False: (0.92, 0.5, 0.65)}  # the cat's bubble, a character's


def story_bubble(ctx, w, h, cat):
    """Dialogue bubble standing on the bottom edge; its top part (above the menu bar at 116) is
    what shows: text at 152, name plate at 207 (up to 218), cat face at 227 (from the bottom).
    The frame's top edge is at 224, under the mission's buttons (from 228 up), and its bottom edge
    3 points above the bar, so the whole frame shows; under the bar the picture is clear.
    The story's lines (up to three, centred at 152) reach from 184 down to 121 and, in English,
    nearly from side to side, so the ornaments keep out of their way: the paws or hearts in the
    top right corner, level with the name plate, and the arrow on a small disc set into the
    frame's bottom edge."""
    top = h - 224
    bottom = h - 119
    edge = STORY_EDGE[cat]
    rrect(ctx, 3, top + 1.5, w - 6, bottom - top, 16)
    rgb(ctx, (0, 0, 0), 0.12)
    ctx.fill()
    rrect(ctx, 3, top, w - 6, bottom - top, 16)
    fill_stroke(ctx, vgrad(top, bottom, [(0, WHITE), (1, (1.0, 0.97, 0.92))]), edge, 3)
    rrect(ctx, 9, top + 6, w - 18, bottom - top - 12, 11)
    rgb(ctx, edge, 0.35)
    ctx.set_line_width(1.2)
    ctx.set_dash([4, 3])
    ctx.stroke()
    ctx.set_dash([])
    story_ornaments(ctx, w, h, cat)


def story_ornaments(ctx, w, h, cat):
    """The story bubble's paws or hearts and its next arrow, where the story's lines never reach
    (tests/art/check_story_lines.py lays every line over them)."""
    top, bottom = h - 224, h - 119
    edge = STORY_EDGE[cat]
    corner = top + 17
    if cat:
        for px in (w - 26, w - 44):
            paw(ctx, px, corner - 2, 5.5, lighter(edge, 0.3))
    else:
        for i, px in enumerate((w - 26, w - 42)):
            heart(ctx, px, corner - i * 3, 5 - i, lighter(edge, 0.2), outline=False)
    # the disc stands 4 points above the frame's edge, its lowest point on the bar's top
    ax, ay = w - 30, bottom - 4
    ellipse(ctx, ax, ay, 7, 7)
    fill_stroke(ctx, WHITE, edge, 2)
    ctx.save()
    ctx.translate(ax, ay + 0.5)
    ctx.scale(0.55, 0.55)
    next_arrow(ctx, 0, 0, edge)
    ctx.restore()


def next_arrow(ctx, cx, cy, color):
    """The small downward triangle that says a touch goes on."""
    ctx.move_to(cx - 7, cy - 5)
    ctx.line_to(cx + 7, cy - 5)
    ctx.line_to(cx, cy + 5)
    ctx.close_path()
    fill_stroke(ctx, color, darker(color, 0.3), 1.2)


def paw(ctx, cx, cy, s, col):
    ellipse(ctx, cx, cy + s * 0.3, s * 0.8, s * 0.65)
    rgb(ctx, col)
    ctx.fill()
    for dx, dy in ((-0.85, -0.55), (-0.3, -1.0), (0.3, -1.0), (0.85, -0.55)):
        ellipse(ctx, cx + dx * s, cy + dy * s, s * 0.28, s * 0.32)
        ctx.fill()


def timer_line(ctx, w, h):
    cx, cy = w / 2, h / 2 - 9
    for x in (-76, 0, 76):
        rrect(ctx, cx + x - 27, cy - 17, 54, 34, 8)
        fill_stroke(ctx, WHITE, (0.45, 0.62, 0.82), 2)
    for x in (-38, 38):
        for dy in (-6, 6):
            ellipse(ctx, cx + x, cy + dy, 2.6, 2.6)
            rgb(ctx, (0.3, 0.42, 0.6))
            ctx.fill()


def banner_bg(ctx, w, h):
    """The bottom bar: the tab strip (52..116 from the bottom) above a 52-point advert strip."""
    strip = h - 52
    ctx.rectangle(0, strip, w, 52)
    ctx.set_source(vgrad(strip, h, [(0, (0.16, 0.22, 0.36)), (1, (0.10, 0.14, 0.24))]))
    ctx.fill()
    ctx.rectangle(0, 0, w, strip)
    ctx.set_source(vgrad(0, strip, [(0, (0.62, 0.82, 0.98)), (1, (0.36, 0.62, 0.9))]))
    ctx.fill()
    ctx.rectangle(0, 0, w, 3)
    rgb(ctx, WHITE, 0.8)
    ctx.fill()
    ctx.move_to(0, 3)
    for x in range(0, int(w) + 24, 24):
        ctx.curve_to(x + 6, 8, x + 18, 8, x + 24, 3)
    ctx.line_to(w, 0)
    ctx.line_to(0, 0)
    rgb(ctx, WHITE, 0.55)
    ctx.fill()
    # The banner is drawn above the tab buttons, so it must stay clear where they sit: five
    # 64-point tabs centred in the strip, their tops 4 points under the banner's top edge. It is
    # clear across its whole width, so on a screen wider than the tabs the scene's board behind
    # them reaches both edges (as on a 320-point screen) instead of ending at two blue pillars.
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.rectangle(0, 8, w, strip - 8)
    ctx.fill()
    ctx.restore()


def _wood(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source(vgrad(y, y + h, [(0, (0.86, 0.66, 0.42)), (1, (0.70, 0.48, 0.27))]))
    ctx.fill()
    for k in range(1, int(h // 16) + 1):
        ctx.move_to(x, y + k * 16)
        ctx.line_to(x + w, y + k * 16)
        rgb(ctx, (0.5, 0.32, 0.16), 0.5)
        ctx.set_line_width(1)
        ctx.stroke()


def header_bg(ctx, w, h):
    _wood(ctx, 0, 0, w, h - 4)
    ctx.rectangle(0, h - 4, w, 4)
    rgb(ctx, (0.45, 0.28, 0.13))
    ctx.fill()


def header_sub_bg(ctx, w, h):
    _wood(ctx, 0, 0, w, h - 3)
    ctx.rectangle(0, h - 3, w, 3)
    rgb(ctx, (0.45, 0.28, 0.13))
    ctx.fill()
    ox = (w - 320) / 2
    for x in (14, 120, 228):
        rrect(ctx, ox + x - 12, 5, 96, 22, 11)
        rgb(ctx, (0.35, 0.2, 0.08), 0.35)
        ctx.fill()
    coin(ctx, ox + 14, 16, 8)
    heart(ctx, ox + 120, 16, 7.5)
    can(ctx, ox + 228, 16, 6)


def header_bg_btn(ctx, w, h):
    rrect(ctx, 4, 2, w - 4, h - 6, 12)
    rgb(ctx, (0.4, 0.24, 0.1), 0.35)
    ctx.fill()


def header_icon(ctx, w, h):
    # the header picture is centred and wider than the screen, so the count wells live here,
    # anchored to the left edge with the labels (coin at (24, top-16), heart and can at 24 and 88)
    for x, y, ww in ((2, 5, 104), (2, 37, 62), (66, 37, 62)):
        rrect(ctx, x, y, ww, 22, 11)
        rgb(ctx, (0.35, 0.2, 0.08), 0.35)
        ctx.fill()
    coin(ctx, 12, 16, 8)
    heart(ctx, 12, 48, 7.5)
    can(ctx, 76, 48, 6)


def splash(ctx, w, h, frame):
    cx, cy = w / 2, h * 0.62
    if frame == 1:
        ellipse(ctx, cx, cy + 6, 18, 6)
        rgb(ctx, WHITE, 0.8)
        ctx.set_line_width(2.5)
        ctx.stroke()
        for dx, dy, r in ((-8, -6, 4), (0, -12, 5), (8, -6, 4)):
            ellipse(ctx, cx + dx, cy + dy, r, r * 1.3)
            rgb(ctx, (0.8, 0.93, 1.0), 0.95)
            ctx.fill()
    elif frame == 2:
        ellipse(ctx, cx, cy + 6, 26, 8)
        rgb(ctx, WHITE, 0.6)
        ctx.set_line_width(2)
        ctx.stroke()
        for a in range(7):
            ang = math.pi * (1.1 + a * 0.8 / 6)
            x, y = cx + math.cos(ang) * 22, cy + math.sin(ang) * 24
            ellipse(ctx, x, y, 3, 3.6)
            rgb(ctx, (0.75, 0.9, 1.0), 0.9)
            ctx.fill()
        sparkle(ctx, cx, cy - 18, 6, (1, 0.95, 0.6))
    else:
        # the last frame stays on screen until the scene changes, so it is only a faint trace
        for dx, dy in ((-14, -8), (12, -12), (0, -20)):
            sparkle(ctx, cx + dx, cy + dy, 3, (1, 1, 0.85), 0.35)
