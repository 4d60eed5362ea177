"""Endings, wallpapers and icons, gallery thumbnails and locks, and the how-to pages."""

import math
import random

from . import cat as catpaint
from . import fish as fishpaint
from . import people, scene, ui
from .base import (INK, WHITE, coin, darker, ellipse, fill_stroke, heart, lighter, lock, rgb, rgrad, rrect,
                   sparkle, text, vgrad)


def ending(ctx, w, h, chara, variant):
    rnd = random.Random("ed%d_%d" % (chara, variant))
    if variant == 1:
        scene.beach_sunset(ctx, w, h, rnd)
    else:
        scene.moon_night(ctx, w, h, rnd)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgrad(0, h, [(0, (1, 0.9, 0.8), 0.0), (1, (1, 0.85, 0.7), 0.25)]))
    ctx.fill()
    people.person_at(ctx, chara, 150, 250, 56, "2" if variant == 1 else "6")
    ctx.save()
    ctx.translate(190, 320)
    ctx.scale(1.5, 1.5)
    catpaint.body(ctx, 54, 80)
    catpaint.paws(ctx, 54, 66)
    catpaint.head(ctx, 54, 36, 19, "happy")
    ctx.restore()
    for _ in range(10):
        heart(ctx, rnd.uniform(20, w - 20), rnd.uniform(60, 200), rnd.uniform(6, 12), (1, 0.5, 0.6),
              outline=False)
    # the caption sits under the cat, above the lowest part that short screens cut off
    rrect(ctx, 40, h - 102, w - 80, 52, 16)
    rgb(ctx, WHITE, 0.93)
    ctx.fill()
    line = "谢谢你一直以来的礼物！" if variant == 1 else "另一个结局…… 月光下的约定"
    text(ctx, line, w / 2, h - 86, 15, (0.45, 0.25, 0.2), max_w=w - 100)
    text(ctx, "～ 完 ～", w / 2, h - 64, 14, (0.8, 0.4, 0.3))


def wallpaper(ctx, w, h, item):
    """Wallpapers 1-6 and 13-18: the pier and each character's place with the cat."""
    rnd = random.Random("wp%d" % item)
    second = item > 12
    k = (item - 1) % 6
    ctx.save()
    ctx.scale(w / 360.0, h / 568.0 * 1.0)
    ctx.translate(0, 0)
    if k == 0:
        scene.index_bg(ctx, 360, 568, "yoru" if second else "hiru")
    else:
        scene.story_bg(ctx, 360, 568, k, 2 if second else 1)
    ctx.restore()
    if k:
        people.person_at(ctx, k, w * 0.36, h * 0.52, 46, "2" if not second else "6")
    ctx.save()
    ctx.translate(w * 0.5, h * 0.6)
    ctx.scale(1.6, 1.6)
    catpaint.cat(ctx, 128, 88, 2 if k == 0 else 1)
    ctx.restore()
    rrect(ctx, w / 2 - 70, 24, 140, 30, 15)
    rgb(ctx, WHITE, 0.7)
    ctx.fill()
    text(ctx, "Tidemew", w / 2, 39, 18, (0.3, 0.5, 0.8))


def icon_image(ctx, w, h, item):
    """Icons 7-12 and 19-24: the cat and the characters' faces on a rounded square."""
    k = (item - 1) % 6
    second = item > 12
    colors = [(1.0, 0.75, 0.4), (1.0, 0.75, 0.85), (0.6, 0.82, 1.0), (0.8, 0.7, 0.95), (0.65, 0.9, 0.6),
              (0.75, 0.8, 0.9)]
    col = colors[k]
    if second:
        col = darker(col, 0.35)
    rrect(ctx, 2, 2, w - 4, h - 4, w * 0.22)
    ctx.set_source(rgrad(w / 2, h * 0.35, 2, w, [(0, lighter(col, 0.5)), (1, col)]))
    ctx.fill()
    ctx.save()
    rrect(ctx, 2, 2, w - 4, h - 4, w * 0.22)
    ctx.clip()
    if k == 0:
        catpaint.head(ctx, w / 2, h * 0.56, w * 0.3, "happy" if not second else "blush")
    else:
        people.person_at(ctx, k, w / 2, h * 0.5, w * 0.26, "2" if not second else "6")
    if second:
        for x, y in ((0.15, 0.2), (0.85, 0.25), (0.8, 0.8)):
            sparkle(ctx, w * x, h * y, w * 0.06, (1, 1, 0.8))
    ctx.restore()


def wallpaper_thumb(ctx, w, h, item, icon):
    rrect(ctx, 0, 0, w, h, 6)
    rgb(ctx, WHITE)
    ctx.fill()
    ctx.save()
    rrect(ctx, 0, 0, w, h, 6)
    ctx.clip()
    if icon:
        s = min(w, h) / 120.0 * 0.92
        ctx.translate((w - 120 * s) / 2, (h - 120 * s) / 2)
        ctx.scale(s, s)
        icon_image(ctx, 120, 120, item)
    else:
        s = max(w / 320.0, h / 480.0)
        ctx.translate((w - 320 * s) / 2, (h - 480 * s) / 2)
        ctx.scale(s, s)
        wallpaper(ctx, 320, 480, item)
    ctx.restore()


def lock_thumb(ctx, w, h, slot, icon):
    from names import CHARA_NAMES
    rrect(ctx, 0, 0, w, h, 6)
    ctx.set_source(vgrad(0, h, [(0, (0.55, 0.6, 0.7)), (1, (0.35, 0.38, 0.48))]))
    ctx.fill()
    ellipse(ctx, w / 2, h * 0.42, w * 0.3, w * 0.3)
    rgb(ctx, WHITE, 0.15)
    ctx.fill()
    lock(ctx, w / 2, h * 0.36, w * 0.16)
    hint = "全部通关" if slot == 1 else "通关%s" % CHARA_NAMES[slot - 1]
    text(ctx, hint, w / 2, h * 0.68, 9.5, WHITE, max_w=w - 6)
    text(ctx, "图标" if icon else "壁纸", w / 2, h * 0.82, 8.5, (0.85, 0.88, 0.95), bold=False)


# ---- how-to pages (248 x 272) ---------------------------------------------------------------------

HOWTO = {
    (1, 1): ("钓鱼的方法 ①  开始钓鱼",
             "点击猫咪上方的「开始钓鱼」，\n选择钓鱼的时间（3分钟～8小时，\n也可以自由设定），再点「开始」。"),
    (1, 2): ("钓鱼的方法 ②  等待",
             "猫咪上方的气泡显示剩下的时间。\n计时中猫咪会自己钓鱼，\n关掉游戏也会继续钓！\n钓到的鱼会一条条排在猫咪下方的码头上。"),
    (1, 3): ("钓鱼的方法 ③  收获",
             "点击或用手指划过码头上的鱼，\n鱼会飞进下方的「图鉴」，\n还能得到硬币（上方显示）。\n码头最多能放25条（营养饮料可以增加）。"),
    (1, 4): ("钓鱼的方法 ④  鱼干",
             "计时结束后鱼放着不收，\n每过1小时就有一条变成鱼干。\n鱼干卖不了钱，要记得早点收获喵！"),
    (3, 1): ("道具的说明",
             "上方的「鱼饵」「鱼竿」可以更换道具。\n不同的鱼饵能钓到不同的鱼，\n好鱼竿更容易钓到稀有的鱼。\n商店的特殊道具：金针（价格2倍）、\n开运护符、保鲜箱（不会变鱼干）、\n电动卷线器（钓得更快）、营养饮料。"),
    (4, 1): ("故事的玩法",
             "在「故事」里和岛上的朋友聊天。\n他们会想要某些鱼当作礼物，\n送出礼物就能得到好感度（♥）。\n好感度越多，能买的鱼饵和鱼竿越多。\n看完故事还有结局和新的壁纸！"),
}


def howto_page(ctx, w, h, category, page, page_h=None, plate_below=None):
    """A guide page. Guides of several pages get a taller, clear picture holding the page (page_h
    high, in its middle) and the plate of the white page number plate_below under its centre."""
    if plate_below:
        ui.page_plate(ctx, w / 2, h / 2 + plate_below)
        ctx.translate(0, (h - page_h) / 2)
        h = page_h
    heading, body = HOWTO[(category, page)]
    rrect(ctx, 0, 0, w, h, 12)
    rgb(ctx, (1.0, 0.99, 0.95))
    ctx.fill()
    rrect(ctx, 8, 8, w - 16, 28, 10)
    rgb(ctx, (0.98, 0.62, 0.2))
    ctx.fill()
    text(ctx, heading, w / 2, 22, 13, WHITE, max_w=w - 24)
    rrect(ctx, 14, 44, w - 28, 120, 10)
    ctx.set_source(vgrad(44, 164, [(0, (0.78, 0.92, 1.0)), (1, (0.55, 0.78, 0.95))]))
    ctx.fill()
    ctx.save()
    rrect(ctx, 14, 44, w - 28, 120, 10)
    ctx.clip()
    ctx.translate(14, 44)
    ILLUSTRATIONS[(category, page)](ctx, w - 28, 120)
    ctx.restore()
    size = 10.5 if body.count("\n") >= 4 else 11.5
    text(ctx, body, w / 2, 174, size, INK, bold=False, anchor_y=0, spacing=3, width=w - 20)


def _mini_pier(ctx, w, h, deck_top=70):
    ctx.rectangle(0, 0, w, deck_top - 24)
    ctx.set_source(vgrad(0, deck_top - 24, [(0, (0.55, 0.8, 1.0)), (1, (0.3, 0.6, 0.9))]))
    ctx.fill()
    scene.deck(ctx, w, deck_top, h, (0.84, 0.64, 0.42), 0)
    ctx.rectangle(0, deck_top - 24, w, 21)
    rgb(ctx, (0.25, 0.55, 0.88))
    ctx.fill()


def _mini_cat(ctx, x, y, s, frame):
    """The pier cat with the bottom of its picture at y (its feet are 14 picture points higher)."""
    ctx.save()
    ctx.translate(x - 54 * s, y - 88 * s)
    ctx.scale(s, s)
    catpaint.cat(ctx, 128, 88, frame)
    ctx.restore()


def _mini_panel(ctx, x, y):
    """The fishing-time panel: eight presets in two rows, the free-time button, close and start."""
    ctx.save()
    ctx.translate(x, y)
    ui.window(ctx, 104, 104, "")
    from names import TIMER_PRESETS
    for i, cap in enumerate(TIMER_PRESETS):
        ctx.save()
        ctx.translate(8 + (i % 4) * 22.5, 14 + (i // 4) * 18)
        ui.button(ctx, 21, 15, cap, "orange" if i == 3 else "blue", size=5.5)
        ctx.restore()
    ctx.save()
    ctx.translate(22, 52)
    ui.button(ctx, 60, 14, "自由设定时间", "blue", size=6)
    ctx.restore()
    for bx, cap, col in ((10, "关闭", "grey"), (54, "开始", "orange")):
        ctx.save()
        ctx.translate(bx, 72)
        ui.button(ctx, 40, 18, cap, col, size=8)
        ctx.restore()
    ctx.restore()


def _arrow_right(ctx, x0, x1, y):
    ctx.move_to(x0, y)
    ctx.line_to(x1 - 6, y)
    rgb(ctx, WHITE)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(x1, y)
    ctx.line_to(x1 - 7, y - 6)
    ctx.line_to(x1 - 7, y + 6)
    ctx.close_path()
    ctx.fill()


def _ill_start(ctx, w, h):
    # the pier as it looks before fishing: the start button above the cat, then the time panel
    ctx.save()
    rrect(ctx, 0, 0, 100, h, 0)
    ctx.clip()
    _mini_pier(ctx, 100, h, deck_top=92)
    _mini_cat(ctx, 48, 104, 0.42, 1)
    ctx.save()
    ctx.translate(12, 40)
    ui.button(ctx, 76, 22, "开始钓鱼", "orange", size=10)
    ctx.restore()
    ctx.restore()
    hand(ctx, 82, 70)
    _arrow_right(ctx, 100, 112, 60)
    _mini_panel(ctx, 114, 8)
    hand(ctx, 208, 108)


def _mini_bubble(ctx, x, y, w, h, caption):
    ctx.save()
    ctx.translate(x, y)
    ui.talk_bubble(ctx, w, h)
    text(ctx, caption, w / 2, (h - 7) / 2 + 1, 13, INK)
    ctx.restore()
    ctx.save()
    ctx.translate(x + w - 8, y - 6)
    ui.gear_button(ctx, 14, 14)
    ctx.restore()


def _ill_wait(ctx, w, h):
    # bubble with the time left above the cat, the catch in rows on the deck below it
    _mini_pier(ctx, w, h, deck_top=78)
    _mini_bubble(ctx, w / 2 - 50, 6, 100, 40, "00:29:41")
    _mini_cat(ctx, w / 2, 86, 0.5, 2)
    for i, f in enumerate((0, 3, 7, 12, 4, 2, 8, 5)):
        ctx.save()
        ctx.translate(8 + i * 26, 88 + (i % 2) * 2)
        fishpaint.catch_picture(ctx, f, 24)
        ctx.restore()


def _mini_tab(ctx, x, y, caption, icon):
    ctx.save()
    ctx.translate(x, y)
    ui.tab_button(ctx, 40, 36, caption, icon)
    ctx.restore()


def _ill_collect(ctx, w, h):
    # a swipe along the catch: the fish fly down into the book's tab and coins are counted
    _mini_pier(ctx, w, h)
    for i, f in enumerate((0, 8, 5, 2, 9)):
        ctx.save()
        ctx.translate(8 + i * 32, 72)
        fishpaint.catch_picture(ctx, f, 28)
        ctx.restore()
    ctx.move_to(10, 90)
    ctx.curve_to(60, 78, 110, 98, 160, 84)
    rgb(ctx, WHITE, 0.9)
    ctx.set_line_width(3)
    ctx.set_dash([5, 4])
    ctx.stroke()
    ctx.set_dash([])
    hand(ctx, 158, 92)
    ctx.move_to(140, 56)
    ctx.curve_to(160, 40, 190, 50, 194, 76)
    rgb(ctx, (1, 0.95, 0.6))
    ctx.set_line_width(2.5)
    ctx.set_dash([4, 3])
    ctx.stroke()
    ctx.set_dash([])
    _mini_tab(ctx, 176, 80, "图鉴", "book")
    rrect(ctx, 8, 6, 74, 22, 11)
    rgb(ctx, (0.35, 0.22, 0.12), 0.75)
    ctx.fill()
    coin(ctx, 22, 17, 8)
    text(ctx, "×120", 52, 17, 12, WHITE)
    text(ctx, "+", 92, 17, 18, WHITE, outline=(0.7, 0.45, 0.05))
    for x in (112, 134):
        coin(ctx, x, 18, 8)


def _ill_dry(ctx, w, h):
    _mini_pier(ctx, w, h)
    ctx.save()
    ctx.translate(40, 64)
    fishpaint.catch_picture(ctx, 0, 44)
    ctx.restore()
    ctx.move_to(96, 86)
    ctx.line_to(124, 86)
    rgb(ctx, WHITE)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(130, 86)
    ctx.line_to(120, 78)
    ctx.line_to(120, 94)
    ctx.close_path()
    ctx.fill()
    ctx.save()
    ctx.translate(136, 64)
    fishpaint.catch_picture(ctx, 1, 44)
    ctx.restore()
    rrect(ctx, 70, 12, 80, 24, 12)
    rgb(ctx, WHITE, 0.9)
    ctx.fill()
    text(ctx, "1小时后…", 110, 24, 12, (0.6, 0.35, 0.1))


def _ill_items(ctx, w, h):
    # the header's bait and rod buttons (top right, as on the pier), baits and the shop's items
    ctx.rectangle(0, 0, w, 34)
    ctx.set_source(vgrad(0, 34, [(0, (0.86, 0.66, 0.42)), (1, (0.66, 0.44, 0.24))]))
    ctx.fill()
    coin(ctx, 14, 17, 7)
    text(ctx, "×120", 42, 17, 11, WHITE)
    for k, (cap, item) in enumerate((("鱼饵", "esa"), ("鱼竿", "sao"))):
        x = w - 96 + k * 48
        rrect(ctx, x, 2, 44, 30, 6)
        fill_stroke(ctx, (0.93, 0.78, 0.55), (0.48, 0.30, 0.15), 1.2)
        ctx.save()
        ctx.translate(x + 4, 4)
        (fishpaint.esa if item == "esa" else fishpaint.sao)(ctx, 18, 18, 1)
        ctx.restore()
        text(ctx, cap, x + 32, 17, 9, (0.4, 0.22, 0.08))
    rrect(ctx, w - 99, 0, 94, 34, 8)
    rgb(ctx, (1.0, 0.55, 0.1))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for i in range(4):
        ctx.save()
        ctx.translate(12 + i * 36, 42)
        fishpaint.esa(ctx, 32, 32, i + 1 if i < 3 else 4)
        ctx.restore()
        ctx.save()
        ctx.translate(12 + i * 36, 82)
        fishpaint.special(ctx, 32, 32, i)
        ctx.restore()
    text(ctx, "鱼饵", 182, 58, 11, (0.15, 0.35, 0.62))
    text(ctx, "特殊道具", 186, 98, 10, (0.15, 0.35, 0.62))


def _ill_story(ctx, w, h):
    # a story scene: the friend above the dialogue box, the gift question with its two buttons
    ctx.rectangle(0, 0, w, h)
    rgb(ctx, (1.0, 0.88, 0.9))
    ctx.fill()
    people.person_at(ctx, 1, w / 2, 34, 22, "2")
    for x, y in ((30, 24), (190, 18), (200, 48)):
        heart(ctx, x, y, 7)
    rrect(ctx, 6, 74, w - 12, 50, 10)
    fill_stroke(ctx, WHITE, (0.92, 0.5, 0.65), 2)
    ui.ribbon(ctx, w / 2, 88, 90, 14, "送礼物吗？", "pink", size=8)
    for k, f in enumerate((37, 0)):
        ctx.save()
        ctx.translate(w / 2 - 40 + k * 50, 96)
        fishpaint.catch_picture(ctx, f, 22)
        ctx.restore()
        text(ctx, "×1", w / 2 - 10 + k * 50, 107, 9, INK)
    for x, cap, col in ((w / 2 - 80, "不送", "grey"), (w / 2 + 16, "送礼物", "pink")):
        ctx.save()
        ctx.translate(x, 54)
        ui.button(ctx, 64, 18, cap, col, size=9)
        ctx.restore()
    hand(ctx, w / 2 + 90, 70)


def hand(ctx, x, y):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-0.4)
    rrect(ctx, -6, -14, 12, 22, 6)
    fill_stroke(ctx, (1, 0.9, 0.8), (0.5, 0.35, 0.25), 1.5)
    rrect(ctx, -10, 0, 22, 20, 8)
    fill_stroke(ctx, (1, 0.9, 0.8), (0.5, 0.35, 0.25), 1.5)
    ctx.restore()


ILLUSTRATIONS = {(1, 1): _ill_start, (1, 2): _ill_wait, (1, 3): _ill_collect, (1, 4): _ill_dry,
                 (3, 1): _ill_items, (4, 1): _ill_story}
