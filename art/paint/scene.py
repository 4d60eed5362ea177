"""Backgrounds: the pier by time of day, the screen backgrounds and the story places."""

import math
import random

from .base import (WHITE, darker, ellipse, fill_stroke, lighter, mix, rgb, rgrad, rrect, sparkle, star_path,
                   vgrad)

# In the 360 x 568 pier picture: the horizon (behind the bubble's lower edge), the far edge of the
# deck where the cat sits (cat bottom at 26 - 36 = -10 points from the centre) and the deck below,
# on which the catch grid lies (rows 22, 54, 86 points below the centre on a 480-point screen).
HORIZON = 214
DECK = 292
# Where the cat's timer bubble (and the start button) lie over the sky in every design size: the
# bubble is drawn see-through, so nothing but plain sky goes behind it.
BUBBLE_BOX = (70, 118, 290, 222)


def behind_bubble(x, y, margin=0):
    x0, y0, x1, y1 = BUBBLE_BOX
    return x0 - margin <= x <= x1 + margin and y0 - margin <= y <= y1 + margin

PERIODS = {
    "asa": dict(sky=[(0.50, 0.72, 0.95), (0.85, 0.85, 0.95), (1.0, 0.84, 0.72)],
                sea=[(0.55, 0.74, 0.92), (0.30, 0.56, 0.82)], sun=(62, 176, 20, (1.0, 0.93, 0.65)),
                wood=(0.80, 0.60, 0.40), light=0.0, clouds=0.8, glint=(1.0, 0.95, 0.8)),
    "hiru": dict(sky=[(0.28, 0.58, 0.96), (0.52, 0.78, 1.0), (0.82, 0.93, 1.0)],
                 sea=[(0.22, 0.62, 0.92), (0.10, 0.44, 0.78)], sun=(300, 96, 22, (1.0, 0.98, 0.8)),
                 wood=(0.84, 0.64, 0.42), light=0.0, clouds=1.0, glint=(1, 1, 1)),
    "yuugata": dict(sky=[(0.38, 0.32, 0.62), (0.92, 0.52, 0.50), (1.0, 0.70, 0.38)],
                    sea=[(0.90, 0.55, 0.40), (0.42, 0.30, 0.48)], sun=(250, 204, 30, (1.0, 0.62, 0.25)),
                    wood=(0.74, 0.48, 0.34), light=0.15, clouds=0.6, glint=(1.0, 0.85, 0.5)),
    "yoru": dict(sky=[(0.04, 0.06, 0.18), (0.10, 0.14, 0.34), (0.20, 0.24, 0.46)],
                 sea=[(0.12, 0.18, 0.38), (0.04, 0.08, 0.20)], sun=(318, 146, 15, (1.0, 0.97, 0.82)),
                 wood=(0.42, 0.36, 0.46), light=0.45, clouds=0.15, glint=(0.85, 0.9, 1.0)),
}


def sky(ctx, w, top, bottom, colors):
    ctx.rectangle(0, top, w, bottom - top)
    n = len(colors) - 1
    ctx.set_source(vgrad(top, bottom, [(i / n, c) for i, c in enumerate(colors)]))
    ctx.fill()


def cloud(ctx, x, y, s, alpha=1.0, color=WHITE):
    for dx, dy, r in ((-1.0, 0.2, 0.55), (-0.4, -0.2, 0.75), (0.35, -0.1, 0.65), (0.95, 0.25, 0.45),
                      (0, 0.3, 0.6)):
        ellipse(ctx, x + dx * s, y + dy * s, r * s, r * s * 0.8)
    rgb(ctx, color, alpha)
    ctx.fill()


def sun(ctx, x, y, r, color, night=False):
    ellipse(ctx, x, y, r * 3, r * 3)
    ctx.set_source(rgrad(x, y, r * 0.8, r * 3, [(0, color, 0.5), (1, color, 0)]))
    ctx.fill()
    ellipse(ctx, x, y, r, r)
    rgb(ctx, color)
    ctx.fill()
    if night:
        ellipse(ctx, x + r * 0.45, y - r * 0.25, r * 0.85, r * 0.85)
        rgb(ctx, (0.08, 0.11, 0.28))
        ctx.fill()


def sea(ctx, w, top, bottom, colors, rnd, glint, sun_x=None):
    ctx.rectangle(0, top, w, bottom - top)
    ctx.set_source(vgrad(top, bottom, [(0, colors[0]), (1, colors[1])]))
    ctx.fill()
    for k in range(14):
        y = top + 4 + k * (bottom - top) / 14
        x = rnd.uniform(0, w)
        ln = 10 + k * 3
        ctx.move_to(x - ln, y)
        ctx.curve_to(x - ln / 2, y - 2, x + ln / 2, y - 2, x + ln, y)
        rgb(ctx, WHITE, 0.35)
        ctx.set_line_width(1.2)
        ctx.stroke()
    if sun_x is not None:
        for k in range(8):
            y = top + 3 + k * 7
            wd = 16 + k * 4
            rrect(ctx, sun_x - wd / 2 + rnd.uniform(-4, 4), y, wd, 2.2, 1)
            rgb(ctx, glint, 0.5)
            ctx.fill()


def island(ctx, x, y, wd, ht, color):
    ctx.move_to(x - wd / 2, y)
    ctx.curve_to(x - wd / 4, y - ht, x + wd / 4, y - ht, x + wd / 2, y)
    ctx.close_path()
    rgb(ctx, color)
    ctx.fill()


def lighthouse(ctx, x, y, s, lit=False):
    ctx.move_to(x - 5 * s, y)
    ctx.line_to(x - 3.5 * s, y - 26 * s)
    ctx.line_to(x + 3.5 * s, y - 26 * s)
    ctx.line_to(x + 5 * s, y)
    ctx.close_path()
    rgb(ctx, WHITE)
    ctx.fill()
    for k in range(2):
        ctx.rectangle(x - 4.6 * s + k * 0.6 * s, y - (8 + k * 10) * s, (9.2 - k * 1.2) * s, 4 * s)
        rgb(ctx, (0.9, 0.25, 0.25))
        ctx.fill()
    ctx.rectangle(x - 3 * s, y - 31 * s, 6 * s, 5 * s)
    rgb(ctx, (1, 0.9, 0.4) if lit else (0.6, 0.7, 0.8))
    ctx.fill()
    ctx.move_to(x - 4 * s, y - 31 * s)
    ctx.line_to(x, y - 35 * s)
    ctx.line_to(x + 4 * s, y - 31 * s)
    ctx.close_path()
    rgb(ctx, (0.3, 0.3, 0.35))
    ctx.fill()
    if lit:
        # a long beam out to sea on the right and a short one on the left: the pier's start button
        # ends 40 points left of the lighthouse
        for reach in (54 * s, -30 * s):
            ctx.move_to(x, y - 28.5 * s)
            ctx.line_to(x + reach, y - 28.5 * s - abs(reach) * 0.2)
            ctx.line_to(x + reach, y - 28.5 * s + abs(reach) * 0.18)
            ctx.close_path()
            ctx.set_source(rgrad(x, y - 28 * s, 0, abs(reach),
                                 [(0, (1, 0.95, 0.6), 0.5), (1, (1, 0.95, 0.6), 0)]))
            ctx.fill()


def deck(ctx, w, top, bottom, wood, shade):
    ctx.rectangle(0, top, w, bottom - top)
    ctx.set_source(vgrad(top, bottom, [(0, lighter(wood, 0.1)), (1, darker(wood, 0.15))]))
    ctx.fill()
    y, gap = top, 14.0
    rnd = random.Random(7)
    while y < bottom:
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        rgb(ctx, darker(wood, 0.45), 0.55)
        ctx.set_line_width(1.2)
        ctx.stroke()
        for _ in range(3):
            x = rnd.uniform(0, w)
            ctx.move_to(x, y + 1)
            ctx.line_to(x, y + gap - 1)
            rgb(ctx, darker(wood, 0.35), 0.35)
            ctx.set_line_width(1)
            ctx.stroke()
            ellipse(ctx, rnd.uniform(0, w), y + gap / 2, 3, 1.2)
            rgb(ctx, darker(wood, 0.25), 0.3)
            ctx.fill()
        y += gap
        gap = min(gap * 1.06, 26)
    ctx.rectangle(0, top - 3, w, 6)
    rgb(ctx, darker(wood, 0.35))
    ctx.fill()
    ctx.rectangle(0, top - 3, w, 2)
    rgb(ctx, lighter(wood, 0.3))
    ctx.fill()
    if shade:
        ctx.rectangle(0, top - 3, w, bottom - top + 3)
        rgb(ctx, (0.05, 0.05, 0.2), shade)
        ctx.fill()


def bollard(ctx, x, y, s, shade):
    rrect(ctx, x - 7 * s, y - 20 * s, 14 * s, 22 * s, 4 * s)
    fill_stroke(ctx, mix((0.3, 0.32, 0.38), (0, 0, 0.1), shade), (0.15, 0.15, 0.2), 1.5)
    ellipse(ctx, x, y - 20 * s, 9 * s, 4 * s)
    fill_stroke(ctx, mix((0.45, 0.47, 0.52), (0, 0, 0.1), shade), (0.15, 0.15, 0.2), 1.5)


def bucket(ctx, x, y, s, shade):
    ctx.move_to(x - 12 * s, y - 22 * s)
    ctx.line_to(x + 12 * s, y - 22 * s)
    ctx.line_to(x + 9 * s, y)
    ctx.line_to(x - 9 * s, y)
    ctx.close_path()
    fill_stroke(ctx, mix((0.3, 0.6, 0.9), (0, 0, 0.1), shade), (0.1, 0.25, 0.45), 1.5)
    ellipse(ctx, x, y - 22 * s, 12 * s, 3.5 * s)
    fill_stroke(ctx, mix((0.2, 0.45, 0.7), (0, 0, 0.1), shade), (0.1, 0.25, 0.45), 1.2)
    ctx.arc(x, y - 22 * s, 12 * s, math.pi, 2 * math.pi)
    rgb(ctx, (0.4, 0.4, 0.45))
    ctx.set_line_width(1.2)
    ctx.stroke()


def lantern(ctx, x, y, lit):
    ctx.move_to(x, y)
    ctx.line_to(x, y - 60)
    rgb(ctx, (0.35, 0.25, 0.15))
    ctx.set_line_width(4)
    ctx.stroke()
    rrect(ctx, x - 7, y - 76, 14, 16, 3)
    fill_stroke(ctx, (1.0, 0.88, 0.45) if lit else (0.85, 0.85, 0.8), (0.3, 0.22, 0.12), 1.5)
    if lit:
        ellipse(ctx, x, y - 68, 30, 30)
        ctx.set_source(rgrad(x, y - 68, 2, 30, [(0, (1, 0.9, 0.5), 0.55), (1, (1, 0.9, 0.5), 0)]))
        ctx.fill()


def index_bg(ctx, w, h, period):
    p = PERIODS[period]
    rnd = random.Random("index" + period)
    sky(ctx, w, 0, HORIZON + 1, p["sky"])
    if period == "yoru":
        stars(ctx, w, HORIZON - 10, rnd, 70)
    sx, sy, sr, sc = p["sun"]
    sun(ctx, sx, sy, sr, sc, night=(period == "yoru"))
    for k in range(4):
        cloud(ctx, rnd.uniform(20, w - 20), rnd.uniform(60, HORIZON - 40), rnd.uniform(12, 20),
              p["clouds"] * 0.85, lighter(p["sky"][2], 0.5))
    island(ctx, 70, HORIZON, 110, 16, mix(p["sea"][0], (0.2, 0.3, 0.3), 0.45))
    island(ctx, 300, HORIZON, 80, 12, mix(p["sea"][0], (0.2, 0.3, 0.3), 0.35))
    lighthouse(ctx, 300, HORIZON - 8, 0.9, lit=(period in ("yoru", "yuugata")))
    sea(ctx, w, HORIZON, DECK, p["sea"], rnd, p["glint"], sun_x=sx)
    deck(ctx, w, DECK, h, p["wood"], p["light"] * 0.5)
    # deck furniture kept to the sides, off the catch grid (screen x 0..320 = picture 20..340)
    bollard(ctx, 12, DECK + 22, 1.1, p["light"])
    bollard(ctx, 348, DECK + 22, 1.1, p["light"])
    lantern(ctx, 28, DECK - 2, period in ("yoru", "yuugata"))
    bucket(ctx, 334, DECK - 1, 0.9, p["light"])


def stars(ctx, w, bottom, rnd, n):
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, bottom)
        r = rnd.uniform(0.6, 1.6)
        if behind_bubble(x, y, 2):
            continue
        ellipse(ctx, x, y, r, r)
        rgb(ctx, WHITE, rnd.uniform(0.4, 0.95))
        ctx.fill()


def index_glints(ctx, w, h, period):
    """The front picture fades in and out over the back one: glints on the water (and a few
    brighter stars at night)."""
    p = PERIODS[period]
    rnd = random.Random("glint" + period)
    for _ in range(16):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(HORIZON + 6, DECK - 8)
        sparkle(ctx, x, y, rnd.uniform(2.5, 5.0), p["glint"], 0.85)
    sx = p["sun"][0]
    for k in range(6):
        y = HORIZON + 6 + k * 9
        rrect(ctx, sx - 10 - k * 3 + rnd.uniform(-6, 6), y, 20 + k * 6, 2.5, 1)
        rgb(ctx, p["glint"], 0.6)
        ctx.fill()
    if period == "yoru":
        for _ in range(14):
            x, y = rnd.uniform(0, w), rnd.uniform(20, HORIZON - 30)
            if not behind_bubble(x, y, 5):
                sparkle(ctx, x, y, rnd.uniform(2.5, 4.5), (1, 1, 0.9), 0.9)


def common_bg(ctx, w, h):
    sky(ctx, w, 0, h, [(0.78, 0.92, 1.0), (0.62, 0.84, 0.98), (0.48, 0.74, 0.95)])
    rnd = random.Random("common")
    for _ in range(30):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(3, 9)
        ellipse(ctx, x, y, r, r)
        rgb(ctx, WHITE, 0.25)
        ctx.set_line_width(1.5)
        ctx.stroke()
    for _ in range(12):
        x, y, s = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(7, 12)
        ellipse(ctx, x, y, s, s * 0.5)
        ctx.move_to(x + s * 0.8, y)
        ctx.line_to(x + s * 1.5, y - s * 0.5)
        ctx.line_to(x + s * 1.5, y + s * 0.5)
        ctx.close_path()
        rgb(ctx, WHITE, 0.18)
        ctx.fill()
    for k in range(3):
        y = h - 40 + k * 14
        ctx.move_to(0, y)
        for x in range(0, int(w) + 40, 40):
            ctx.curve_to(x + 10, y - 8, x + 30, y - 8, x + 40, y)
        ctx.line_to(w, h)
        ctx.line_to(0, h)
        ctx.close_path()
        rgb(ctx, (0.35 - k * 0.05, 0.62 - k * 0.05, 0.90), 0.35)
        ctx.fill()


def seaweed(ctx, x, base, ht, color, sway=1):
    ctx.move_to(x, base)
    for k in range(1, 6):
        ctx.line_to(x + sway * 6 * math.sin(k * 1.3), base - ht * k / 5)
    rgb(ctx, color)
    ctx.set_line_width(6)
    ctx.set_line_cap(1)
    ctx.stroke()
    ctx.set_line_cap(0)


def book_bg(ctx, w, h):
    sky(ctx, w, 0, h, [(0.50, 0.85, 0.92), (0.25, 0.62, 0.82), (0.12, 0.38, 0.62)])
    rnd = random.Random("book")
    for k in range(6):
        x = rnd.uniform(0, w)
        ctx.move_to(x, 0)
        ctx.line_to(x + 40, 0)
        ctx.line_to(x + 100, h * 0.7)
        ctx.line_to(x + 60, h * 0.7)
        ctx.close_path()
        rgb(ctx, WHITE, 0.06)
        ctx.fill()
    for _ in range(26):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(2, 7)
        ellipse(ctx, x, y, r, r)
        rgb(ctx, WHITE, 0.35)
        ctx.set_line_width(1.2)
        ctx.stroke()
    ctx.move_to(0, h - 40)
    ctx.curve_to(w * 0.3, h - 60, w * 0.7, h - 30, w, h - 50)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    rgb(ctx, (0.85, 0.78, 0.55))
    ctx.fill()
    for x in (20, 50, 300, 330):
        seaweed(ctx, x, h - 40, rnd.uniform(60, 110), (0.2, 0.6, 0.35), rnd.choice((-1, 1)))


def black(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    rgb(ctx, (0, 0, 0))
    ctx.fill()


def blank(ctx, w, h):
    pass


# ---- story top: the island with the five characters' places ------------------------------------

# button design positions (320 x 480) -> picture points: x + 20, 508 - y
SPOTS = {1: (211, 216), 2: (108, 324), 3: (273, 123), 4: (268, 308), 5: (77, 172)}


def story_top_bg(ctx, w, h):
    rnd = random.Random("storytop")
    sky(ctx, w, 0, 90, [(0.45, 0.72, 0.98), (0.75, 0.9, 1.0)])
    for k in range(3):
        cloud(ctx, rnd.uniform(30, w - 30), rnd.uniform(20, 60), rnd.uniform(10, 16), 0.9)
    ctx.rectangle(0, 88, w, h - 88)
    ctx.set_source(vgrad(88, h, [(0, (0.35, 0.68, 0.92)), (1, (0.2, 0.5, 0.82))]))
    ctx.fill()
    # the island
    ctx.move_to(20, 130)
    ctx.curve_to(60, 90, 300, 70, 345, 120)
    ctx.curve_to(370, 250, 340, 430, 250, 460)
    ctx.curve_to(160, 490, 40, 460, 20, 380)
    ctx.curve_to(0, 300, 0, 170, 20, 130)
    ctx.close_path()
    rgb(ctx, (0.96, 0.88, 0.62))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    ctx.move_to(40, 150)
    ctx.curve_to(80, 110, 290, 100, 325, 140)
    ctx.curve_to(345, 250, 320, 400, 240, 430)
    ctx.curve_to(160, 460, 60, 430, 45, 370)
    ctx.curve_to(30, 300, 25, 190, 40, 150)
    ctx.close_path()
    ctx.set_source(vgrad(100, 460, [(0, (0.55, 0.85, 0.45)), (1, (0.40, 0.72, 0.35))]))
    ctx.fill()
    ctx.restore()
    for _ in range(40):
        x, y = rnd.uniform(50, 310), rnd.uniform(150, 420)
        ellipse(ctx, x, y, 3, 1.5)
        rgb(ctx, (0.3, 0.6, 0.28), 0.6)
        ctx.fill()
    order = [5, 1, 3, 4, 2]
    ctx.set_line_width(5)
    ctx.set_dash([6, 6])
    for a, b in zip(order, order[1:]):
        (x0, y0), (x1, y1) = SPOTS[a], SPOTS[b]
        ctx.move_to(x0, y0)
        ctx.curve_to((x0 + x1) / 2 + 20, y0, (x0 + x1) / 2 - 20, y1, x1, y1)
        rgb(ctx, (0.98, 0.92, 0.72))
        ctx.stroke()
    ctx.set_dash([])
    for c, (x, y) in SPOTS.items():
        ellipse(ctx, x, y + 36, 40, 12)
        rgb(ctx, (0, 0, 0), 0.12)
        ctx.fill()
    for x, y in ((150, 420), (300, 230), (60, 260), (180, 130)):
        palm(ctx, x, y)
    ellipse(ctx, 320, 470, 14, 6)
    rgb(ctx, WHITE, 0.4)
    ctx.fill()


def palm(ctx, x, y):
    ctx.move_to(x, y)
    ctx.curve_to(x + 4, y - 14, x + 2, y - 24, x + 6, y - 34)
    rgb(ctx, (0.55, 0.38, 0.2))
    ctx.set_line_width(4)
    ctx.stroke()
    for a in (-2.6, -2.0, -1.2, -0.5, 0.2):
        ctx.move_to(x + 6, y - 34)
        ctx.curve_to(x + 6 + math.cos(a) * 10, y - 34 + math.sin(a) * 10 - 4, x + 6 + math.cos(a) * 18,
                     y - 34 + math.sin(a) * 14, x + 6 + math.cos(a) * 20, y - 30 + math.sin(a) * 16)
        rgb(ctx, (0.2, 0.6, 0.25))
        ctx.set_line_width(3.5)
        ctx.stroke()


# ---- story places --------------------------------------------------------------------------------

# bg numbers as the story scripts use them (the places their first lines describe); 5 and 6 are spares
THEMES = {
    1: ["pier_sunset", "rocky_beach", "night_pier", "moon_night", "lighthouse", "harbor"],
    2: ["old_street", "rainy_stall", "town_square", "night_harbor", "beach_sunset", "harbor"],
    3: ["alley", "room_tea", "night_harbor", "garden", "beach_sunset", "night_sea"],
    4: ["pier_day", "playroom", "kid_room", "beach_day", "deep_sea", "beach_sunset"],
    5: ["moon_beach", "beach_day", "moon_rocket", "junkyard", "night_sea", "beach_sunset"],
}


def story_bg(ctx, w, h, chara, bg):
    themes = THEMES.get(chara, THEMES[1])
    n = int(bg) if str(bg).isdigit() else sum(map(ord, str(bg)))
    theme = themes[(max(n, 1) - 1) % len(themes)]
    rnd = random.Random("story%d_%s" % (chara, bg))
    PLACES[theme](ctx, w, h, rnd)


def _outdoor(ctx, w, h, rnd, period, ground="sand", horizon=250, big_moon=False):
    p = PERIODS[period]
    sky(ctx, w, 0, horizon + 1, p["sky"])
    if period == "yoru":
        stars(ctx, w, horizon - 10, rnd, 80)
    sx, sy, sr, sc = p["sun"]
    if big_moon:
        sx, sy, sr = 120, 110, 40
        sun(ctx, sx, sy, sr, sc)
    else:
        sun(ctx, sx, sy + 30, sr, sc, night=(period == "yoru"))
    for _ in range(3):
        cloud(ctx, rnd.uniform(20, w - 20), rnd.uniform(50, horizon - 60), rnd.uniform(12, 22),
              p["clouds"] * 0.85, lighter(p["sky"][2], 0.5))
    sea(ctx, w, horizon, horizon + 110, p["sea"], rnd, p["glint"], sun_x=sx)
    if ground == "sand":
        ctx.move_to(0, horizon + 100)
        ctx.curve_to(w * 0.3, horizon + 80, w * 0.7, horizon + 120, w, horizon + 96)
        ctx.line_to(w, h)
        ctx.line_to(0, h)
        ctx.close_path()
        sand = mix((0.96, 0.88, 0.64), (0.2, 0.2, 0.4), p["light"])
        ctx.set_source(vgrad(horizon + 80, h, [(0, sand), (1, darker(sand, 0.12))]))
        ctx.fill()
        for _ in range(12):
            ellipse(ctx, rnd.uniform(0, w), rnd.uniform(horizon + 130, h), 3, 1.4)
            rgb(ctx, darker(sand, 0.2), 0.6)
            ctx.fill()
        shell_x = rnd.uniform(40, w - 40)
        star_path(ctx, shell_x, horizon + 170, 8, 3.5)
        rgb(ctx, (1.0, 0.6, 0.5))
        ctx.fill()
    elif ground == "deck":
        deck(ctx, w, horizon + 110, h, p["wood"], p["light"] * 0.5)
    return p


def pier_day(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "hiru", ground="deck", horizon=240)
    bollard(ctx, 40, 380, 1.4, 0)
    bollard(ctx, 320, 380, 1.4, 0)


def beach_sunset(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "yuugata")
    palm(ctx, 40, 380)


def beach_day(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "hiru")
    palm(ctx, 320, 390)
    ellipse(ctx, 90, 420, 30, 8)
    rgb(ctx, (0, 0, 0), 0.1)
    ctx.fill()
    ctx.move_to(90, 420)
    ctx.line_to(90, 360)
    rgb(ctx, (0.9, 0.9, 0.9))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(50, 370)
    ctx.curve_to(70, 330, 110, 330, 130, 370)
    ctx.close_path()
    rgb(ctx, (0.95, 0.35, 0.35))
    ctx.fill()


def night_sea(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "yoru")


def moon_night(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "yoru", big_moon=True)


def pier_sunset(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "yuugata", ground="deck", horizon=240)
    lantern(ctx, 30, 350, True)
    bollard(ctx, 330, 380, 1.4, 0.1)


def night_pier(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "yoru", ground="deck", horizon=240)
    lantern(ctx, 30, 350, True)
    lantern(ctx, 330, 350, True)


def rocky_beach(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "hiru")
    for x, y, r in ((40, 360, 30), (90, 372, 18), (300, 356, 36), (250, 376, 16), (180, 420, 12)):
        ellipse(ctx, x, y, r * 1.3, r)
        ctx.set_source(vgrad(y - r, y + r, [(0, (0.62, 0.62, 0.66)), (1, (0.40, 0.40, 0.46))]))
        ctx.fill()
        for k in range(3):
            ellipse(ctx, x + rnd.uniform(-r, r), y + r * 0.8, r * 0.4, 3)
            rgb(ctx, WHITE, 0.7)
            ctx.fill()


def moon_beach(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "yoru", big_moon=True)
    can_tower(ctx, 270, 430, rnd, 5)


def can_tower(ctx, x, base, rnd, rows):
    from .base import can as tin
    for r in range(rows):
        for k in range(rows - r):
            cx = x - (rows - r - 1) * 9 + k * 18
            tin(ctx, cx, base - r * 15, 8, rnd.choice([(0.9, 0.3, 0.3), (0.3, 0.55, 0.9), (0.95, 0.8, 0.2)]))


def moon_rocket(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "yoru", big_moon=True)
    x, base = 250, 440
    ctx.move_to(x - 26, base)
    ctx.line_to(x - 26, base - 120)
    ctx.curve_to(x - 26, base - 170, x, base - 200, x, base - 200)
    ctx.curve_to(x, base - 200, x + 26, base - 170, x + 26, base - 120)
    ctx.line_to(x + 26, base)
    ctx.close_path()
    g = vgrad(base - 200, base, [(0, (0.95, 0.96, 1.0)), (1, (0.62, 0.66, 0.75))])
    fill_stroke(ctx, g, (0.3, 0.32, 0.4), 2)
    for k in range(5):
        ctx.move_to(x - 26, base - 20 - k * 22)
        ctx.line_to(x + 26, base - 20 - k * 22)
        rgb(ctx, (0.5, 0.52, 0.6), 0.6)
        ctx.set_line_width(1.2)
        ctx.stroke()
    ellipse(ctx, x, base - 140, 10, 10)
    fill_stroke(ctx, (0.5, 0.8, 1.0), (0.3, 0.32, 0.4), 2)
    for sx in (-1, 1):
        ctx.move_to(x + sx * 26, base - 50)
        ctx.line_to(x + sx * 46, base)
        ctx.line_to(x + sx * 26, base)
        ctx.close_path()
        fill_stroke(ctx, (0.9, 0.3, 0.3), (0.4, 0.1, 0.1), 1.5)
    sparkle(ctx, x + 40, base - 180, 8, (1, 1, 0.85))


def _stall(ctx, x, base, lit):
    ctx.rectangle(x - 60, base - 70, 120, 70)
    fill_stroke(ctx, (0.6, 0.4, 0.22), (0.3, 0.18, 0.08), 2)
    ctx.move_to(x - 70, base - 70)
    ctx.line_to(x - 60, base - 96)
    ctx.line_to(x + 60, base - 96)
    ctx.line_to(x + 70, base - 70)
    ctx.close_path()
    fill_stroke(ctx, (0.85, 0.25, 0.22), (0.4, 0.1, 0.08), 2)
    ctx.rectangle(x - 40, base - 88, 80, 14)
    rgb(ctx, (1, 0.96, 0.85))
    ctx.fill()
    from .base import text as label
    label(ctx, "岚亭", x, base - 81, 11, (0.7, 0.2, 0.15))
    for lx in (x - 52, x + 52):
        ellipse(ctx, lx, base - 60, 8, 11)
        fill_stroke(ctx, (1.0, 0.45, 0.3) if lit else (0.9, 0.5, 0.4), (0.4, 0.1, 0.05), 1.2)
        if lit:
            ellipse(ctx, lx, base - 60, 26, 26)
            ctx.set_source(rgrad(lx, base - 60, 2, 26, [(0, (1, 0.7, 0.4), 0.5), (1, (1, 0.7, 0.4), 0)]))
            ctx.fill()
    for k in range(4):
        ctx.rectangle(x - 56 + k * 30, base - 70, 26, 18)
        rgb(ctx, (0.25, 0.3, 0.55), 0.85)
        ctx.fill()


def _street(ctx, w, h, rnd, period):
    p = PERIODS[period]
    sky(ctx, w, 0, 330, p["sky"])
    if period == "yoru":
        stars(ctx, w, 300, rnd, 40)
    ground = mix((0.82, 0.76, 0.66), (0.1, 0.12, 0.3), p["light"])
    lane(ctx, w, darker(ground, 0.18))
    houses(ctx, w, 330, rnd, period)
    houses(ctx, w, 380, rnd, period)
    ctx.rectangle(0, 380, w, h - 380)
    ctx.set_source(vgrad(380, h, [(0, ground), (1, darker(ground, 0.2))]))
    ctx.fill()
    for k in range(10):
        ctx.rectangle(rnd.uniform(0, w), rnd.uniform(400, h), 22, 3)
        rgb(ctx, darker(ground, 0.15))
        ctx.fill()


def old_street(ctx, w, h, rnd):
    _street(ctx, w, h, rnd, "yuugata")
    _stall(ctx, 220, 440, True)


def rainy_stall(ctx, w, h, rnd):
    _street(ctx, w, h, rnd, "yoru")
    _stall(ctx, 200, 440, True)
    for _ in range(140):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        ctx.move_to(x, y)
        ctx.line_to(x - 4, y + 14)
        rgb(ctx, (0.75, 0.85, 1.0), 0.45)
        ctx.set_line_width(1.2)
        ctx.stroke()


def town_square(ctx, w, h, rnd):
    town(ctx, w, h, rnd)
    rrect(ctx, 110, 250, 140, 110, 6)
    fill_stroke(ctx, (0.55, 0.38, 0.22), (0.3, 0.18, 0.08), 2)
    rrect(ctx, 120, 258, 120, 94, 4)
    rgb(ctx, (1, 0.96, 0.85))
    ctx.fill()
    from .base import text as label
    label(ctx, "钓鱼大会", 180, 282, 18, (0.85, 0.3, 0.2))
    label(ctx, "港口广场 · 星期日", 180, 310, 10, (0.3, 0.3, 0.4))
    ellipse(ctx, 180, 334, 16, 7)
    rgb(ctx, (0.3, 0.55, 0.9))
    ctx.fill()
    for x in (130, 230):
        ctx.move_to(x, 360)
        ctx.line_to(x, 420)
        rgb(ctx, (0.3, 0.18, 0.08))
        ctx.set_line_width(5)
        ctx.stroke()


def alley(ctx, w, h, rnd):
    _street(ctx, w, h, rnd, "yuugata")
    for x, y, s in ((60, 440, 1.0), (110, 452, 0.8), (290, 446, 1.1), (250, 460, 0.7), (180, 470, 0.9)):
        small_cat(ctx, x, y, s, rnd.choice([(0.2, 0.2, 0.22), (0.95, 0.7, 0.35), (0.9, 0.9, 0.88),
                                            (0.55, 0.5, 0.48)]))


def small_cat(ctx, x, y, s, col):
    ellipse(ctx, x, y, 13 * s, 10 * s)
    rgb(ctx, col)
    ctx.fill()
    ellipse(ctx, x - 10 * s, y - 12 * s, 8 * s, 7 * s)
    ctx.fill()
    for dx in (-16, -5):
        ctx.move_to(x + (dx - 2) * s, y - 16 * s)
        ctx.line_to(x + dx * s, y - 24 * s)
        ctx.line_to(x + (dx + 3) * s, y - 17 * s)
        ctx.close_path()
        ctx.fill()
    ctx.move_to(x + 12 * s, y)
    ctx.curve_to(x + 24 * s, y - 4 * s, x + 22 * s, y - 18 * s, x + 18 * s, y - 22 * s)
    ctx.set_source_rgb(*col)
    ctx.set_line_width(3 * s)
    ctx.stroke()


def _pictures_on_wall(ctx, rnd, fishes, y):
    from .fish import catch_picture
    for k, f in enumerate(fishes):
        x = 30 + k * 90
        rrect(ctx, x, y + (k % 2) * 14, 60, 50, 3)
        fill_stroke(ctx, WHITE, (0.6, 0.55, 0.5), 2)
        ctx.save()
        ctx.translate(x + 8, y + (k % 2) * 14 + 3)
        catch_picture(ctx, f, 44, aura=False)
        ctx.restore()


def playroom(ctx, w, h, rnd):
    _room(ctx, w, h, rnd, (0.82, 0.94, 0.86), (0.75, 0.72, 0.65))
    _pictures_on_wall(ctx, rnd, (2, 2, 2, 2), 250)
    for k, col in enumerate(((0.95, 0.4, 0.35), (0.3, 0.6, 0.95), (0.98, 0.85, 0.3))):
        rrect(ctx, 40 + k * 26, 430 - (k == 1) * 24, 24, 24, 3)
        fill_stroke(ctx, col, darker(col, 0.4), 1.5)


def kid_room(ctx, w, h, rnd):
    _room(ctx, w, h, rnd, (1.0, 0.92, 0.78), (0.8, 0.6, 0.42))
    _pictures_on_wall(ctx, rnd, (5, 6, 29, 11), 250)
    rrect(ctx, 220, 420, 120, 50, 6)
    fill_stroke(ctx, (0.95, 0.7, 0.35), (0.5, 0.3, 0.1), 2)


def lighthouse_scene(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "asa")
    lighthouse(ctx, 250, 400, 4.2)


def harbor(ctx, w, h, rnd, period="asa"):
    _outdoor(ctx, w, h, rnd, period, ground="deck", horizon=230)
    for k, x in enumerate((60, 250)):
        boat(ctx, x, 300 + k * 6, 1.3, rnd)
    houses(ctx, w, 230, rnd, period)


def night_harbor(ctx, w, h, rnd):
    harbor(ctx, w, h, rnd, "yoru")


def boat(ctx, x, y, s, rnd):
    ctx.move_to(x - 40 * s, y - 10 * s)
    ctx.line_to(x + 40 * s, y - 10 * s)
    ctx.line_to(x + 28 * s, y + 8 * s)
    ctx.line_to(x - 30 * s, y + 8 * s)
    ctx.close_path()
    fill_stroke(ctx, rnd.choice([(0.95, 0.95, 0.95), (0.95, 0.4, 0.35), (0.3, 0.55, 0.9)]), (0.2, 0.2, 0.25),
                1.5)
    rrect(ctx, x - 14 * s, y - 26 * s, 22 * s, 16 * s, 2)
    fill_stroke(ctx, (0.98, 0.95, 0.85), (0.2, 0.2, 0.25), 1.2)
    ctx.move_to(x + 14 * s, y - 10 * s)
    ctx.line_to(x + 14 * s, y - 46 * s)
    rgb(ctx, (0.3, 0.25, 0.2))
    ctx.set_line_width(2)
    ctx.stroke()


def lane(ctx, w, color):
    """The street between the two rows of houses: the sky stops above it, so the gaps between
    the front houses would otherwise be holes in the picture."""
    ctx.rectangle(0, 329, w, 52)
    ctx.set_source(vgrad(329, 381, [(0, lighter(color, 0.15)), (1, color)]))
    ctx.fill()


def houses(ctx, w, base, rnd, period="hiru"):
    night = period == "yoru"
    x = 0
    while x < w:
        wd, ht = rnd.uniform(36, 56), rnd.uniform(30, 60)
        col = rnd.choice([(0.98, 0.9, 0.75), (0.85, 0.92, 0.98), (1.0, 0.85, 0.85), (0.9, 0.95, 0.8)])
        if night:
            col = mix(col, (0.1, 0.12, 0.3), 0.6)
        ctx.rectangle(x, base - ht, wd, ht)
        fill_stroke(ctx, col, darker(col, 0.4), 1)
        ctx.move_to(x - 3, base - ht)
        ctx.line_to(x + wd / 2, base - ht - 16)
        ctx.line_to(x + wd + 3, base - ht)
        ctx.close_path()
        fill_stroke(ctx, rnd.choice([(0.85, 0.35, 0.3), (0.3, 0.45, 0.75), (0.4, 0.6, 0.4)]), (0.2, 0.2, 0.2), 1)
        ctx.rectangle(x + wd / 2 - 5, base - ht + 10, 10, 10)
        rgb(ctx, (1, 0.88, 0.45) if night else (0.6, 0.8, 0.95))
        ctx.fill()
        x += wd + rnd.uniform(2, 10)


def town(ctx, w, h, rnd):
    sky(ctx, w, 0, 331, PERIODS["hiru"]["sky"])
    for _ in range(3):
        cloud(ctx, rnd.uniform(20, w - 20), rnd.uniform(40, 160), rnd.uniform(12, 20), 0.9)
    lane(ctx, w, darker((0.82, 0.78, 0.72), 0.15))
    houses(ctx, w, 330, rnd)
    houses(ctx, w, 380, rnd)
    ctx.rectangle(0, 380, w, h - 380)
    ctx.set_source(vgrad(380, h, [(0, (0.82, 0.78, 0.72)), (1, (0.65, 0.6, 0.55))]))
    ctx.fill()
    for k in range(8):
        ctx.rectangle(k * 50 - 10, 440, 30, 4)
        rgb(ctx, WHITE, 0.7)
        ctx.fill()


def _room(ctx, w, h, rnd, wall, floor, window_period="hiru"):
    ctx.rectangle(0, 0, w, 400)
    ctx.set_source(vgrad(0, 400, [(0, lighter(wall, 0.2)), (1, wall)]))
    ctx.fill()
    for x in range(0, int(w), 24):
        ctx.rectangle(x, 0, 12, 400)
        rgb(ctx, WHITE, 0.12)
        ctx.fill()
    ctx.rectangle(0, 400, w, h - 400)
    ctx.set_source(vgrad(400, h, [(0, floor), (1, darker(floor, 0.2))]))
    ctx.fill()
    for x in range(0, int(w), 40):
        ctx.move_to(x, 400)
        ctx.line_to(x - 30, h)
        rgb(ctx, darker(floor, 0.3), 0.5)
        ctx.set_line_width(1)
        ctx.stroke()
    ctx.rectangle(0, 396, w, 8)
    rgb(ctx, darker(wall, 0.35))
    ctx.fill()
    # a window on the sea
    rrect(ctx, 100, 90, 160, 130, 6)
    rgb(ctx, (0.95, 0.95, 0.95))
    ctx.fill()
    ctx.save()
    rrect(ctx, 108, 98, 144, 114, 4)
    ctx.clip()
    p = PERIODS[window_period]
    sky(ctx, w, 98, 170, p["sky"])
    sea(ctx, w, 170, 212, p["sea"], rnd, p["glint"])
    ctx.restore()
    ctx.move_to(180, 98)
    ctx.line_to(180, 212)
    ctx.move_to(108, 155)
    ctx.line_to(252, 155)
    rgb(ctx, (0.95, 0.95, 0.95))
    ctx.set_line_width(5)
    ctx.stroke()
    for sx in (1, -1):
        x = 100 if sx == 1 else 260
        ctx.move_to(x, 80)
        ctx.curve_to(x + sx * 30, 140, x + sx * 10, 200, x + sx * 24, 240)
        ctx.line_to(x - sx * 16, 240)
        ctx.line_to(x - sx * 16, 80)
        ctx.close_path()
        rgb(ctx, lighter(wall, 0.5) if wall[0] > 0.8 else (0.95, 0.85, 0.9))
        ctx.fill()


def room_pink(ctx, w, h, rnd):
    _room(ctx, w, h, rnd, (0.98, 0.80, 0.85), (0.85, 0.65, 0.45))
    rrect(ctx, 230, 330, 110, 80, 8)
    fill_stroke(ctx, (1, 1, 1), (0.8, 0.6, 0.65), 2)
    ellipse(ctx, 60, 360, 20, 20)
    rgb(ctx, (0.9, 0.5, 0.6))
    ctx.fill()


def room_tea(ctx, w, h, rnd):
    _room(ctx, w, h, rnd, (0.92, 0.86, 0.70), (0.75, 0.80, 0.50), "asa")
    rrect(ctx, 100, 430, 160, 30, 6)
    fill_stroke(ctx, (0.55, 0.35, 0.2), (0.3, 0.2, 0.1), 2)
    for x in (150, 210):
        rrect(ctx, x - 8, 416, 16, 14, 3)
        fill_stroke(ctx, (0.4, 0.6, 0.45), (0.2, 0.3, 0.2), 1.5)


def room_blue(ctx, w, h, rnd):
    _room(ctx, w, h, rnd, (0.78, 0.86, 0.95), (0.7, 0.55, 0.4), "yoru")


def lab(ctx, w, h, rnd):
    _room(ctx, w, h, rnd, (0.86, 0.92, 0.90), (0.6, 0.62, 0.66))
    for y in (260, 320):
        ctx.rectangle(10, y, 80, 5)
        ctx.rectangle(270, y, 80, 5)
        rgb(ctx, (0.5, 0.4, 0.3))
        ctx.fill()
        for x in (20, 45, 70, 280, 305, 330):
            col = rnd.choice([(0.4, 0.8, 0.5), (0.9, 0.5, 0.5), (0.5, 0.6, 0.95), (0.95, 0.85, 0.3)])
            ctx.move_to(x - 5, y - 26)
            ctx.line_to(x + 5, y - 26)
            ctx.line_to(x + 10, y)
            ctx.line_to(x - 10, y)
            ctx.close_path()
            fill_stroke(ctx, col, darker(col, 0.4), 1.2)
    # an aquarium
    rrect(ctx, 120, 300, 120, 90, 4)
    fill_stroke(ctx, (0.55, 0.8, 0.95), (0.3, 0.4, 0.5), 3)
    for x, y in ((150, 330), (200, 355)):
        ellipse(ctx, x, y, 10, 5)
        rgb(ctx, (1, 0.6, 0.3))
        ctx.fill()


def garden(ctx, w, h, rnd):
    sky(ctx, w, 0, 320, PERIODS["asa"]["sky"])
    for _ in range(3):
        cloud(ctx, rnd.uniform(20, w - 20), rnd.uniform(40, 200), rnd.uniform(12, 20), 0.9)
    houses(ctx, w, 320, rnd, "asa")
    ctx.rectangle(0, 320, w, h - 320)
    ctx.set_source(vgrad(320, h, [(0, (0.55, 0.82, 0.45)), (1, (0.38, 0.65, 0.32))]))
    ctx.fill()
    for _ in range(40):
        x, y = rnd.uniform(0, w), rnd.uniform(340, h)
        col = rnd.choice([(1, 0.5, 0.6), (1, 0.85, 0.3), (0.7, 0.5, 1.0), (1, 1, 1)])
        for a in range(5):
            ellipse(ctx, x + 4 * math.cos(a * 1.256), y + 4 * math.sin(a * 1.256), 3, 3)
        rgb(ctx, col)
        ctx.fill()
        ellipse(ctx, x, y, 2, 2)
        rgb(ctx, (1, 0.8, 0.2))
        ctx.fill()


def deep_sea(ctx, w, h, rnd):
    sky(ctx, w, 0, h, [(0.15, 0.45, 0.7), (0.06, 0.18, 0.38), (0.02, 0.06, 0.16)])
    for _ in range(40):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1, 4)
        ellipse(ctx, x, y, r, r)
        rgb(ctx, (0.7, 0.9, 1.0), 0.35)
        ctx.fill()
    for x in (30, 80, 290, 330):
        seaweed(ctx, x, h, rnd.uniform(80, 160), (0.15, 0.4, 0.35), rnd.choice((-1, 1)))
    for x, y in ((90, 200), (260, 330), (180, 420)):
        ellipse(ctx, x, y, 14, 14)
        ctx.set_source(rgrad(x, y, 0, 14, [(0, (0.7, 1.0, 0.9), 0.8), (1, (0.7, 1.0, 0.9), 0)]))
        ctx.fill()


def junkyard(ctx, w, h, rnd):
    _outdoor(ctx, w, h, rnd, "hiru")
    from .base import can as tin
    for _ in range(24):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(390, h - 20)
        tin(ctx, x, y, rnd.uniform(6, 12), rnd.choice([(0.9, 0.3, 0.3), (0.3, 0.55, 0.9), (0.95, 0.8, 0.2)]))


PLACES = {
    "pier_day": pier_day, "beach_sunset": beach_sunset, "beach_day": beach_day, "night_sea": night_sea,
    "moon_night": moon_night, "lighthouse": lighthouse_scene, "harbor": harbor, "night_harbor": night_harbor,
    "boat": lambda ctx, w, h, rnd: (_outdoor(ctx, w, h, rnd, "hiru", horizon=300),
                                    boat(ctx, 180, 470, 3.2, rnd)),
    "town": town, "pier_sunset": pier_sunset, "night_pier": night_pier, "rocky_beach": rocky_beach,
    "moon_beach": moon_beach, "moon_rocket": moon_rocket, "old_street": old_street, "rainy_stall": rainy_stall,
    "town_square": town_square, "alley": alley, "playroom": playroom, "kid_room": kid_room,
    "room_pink": room_pink, "room_tea": room_tea, "room_blue": room_blue, "lab": lab,
    "garden": garden, "deep_sea": deep_sea, "junkyard": junkyard,
}
