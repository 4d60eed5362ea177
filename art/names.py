"""Every picture and sound name the game can form, grouped by screen.

Each picture is (file name, width, height, painter, params). Width and height are in design points:
the iphone folder gets them 1:1 in pixels, the ipad folder at twice the pixels. The sizes follow the
fixed offsets the screens use in a 320 x 480 frame (see README.md for the reasoning).
"""

import os
import re

LANG = "ja"
FISH_COUNT = 42
ESA_COUNT = 10
SAO_COUNT = 10
SPECIAL_COUNT = 9
CHARA_COUNT = 5
PORTRAIT_COUNT = 6
WALLPAPER_COUNT = 24
# Full-screen pictures cover the largest visible area of any design resolution (360 x 480 .. 320 x 568).
FULL_W, FULL_H = 360, 568

# Shown on name plates, portraits and locks. The story scripts never spell plates out; they use keys.
CHARA_NAMES = {1: "汐音", 2: "阿岚", 3: "春婆婆", 4: "小葵", 5: "月野", 6: "猫咪"}
PLATE_NAMES = {"cat": "猫咪", "bad": "黑猫老大", "none": "", "ningyo": "人鱼"}
PERIODS = ["asa", "hiru", "yuugata", "yoru"]
CAT_FRAMES = [1, 2, 3, 4, 6, 7, 8, 9, 10]
TIMER_PRESETS = ["3分钟", "10分钟", "15分钟", "30分钟", "45分钟", "1小时", "4小时", "8小时"]
GLOBAL_TABS = [("fish", "钓鱼"), ("story", "故事"), ("book", "图鉴"), ("shop", "商店"), ("setting", "设定")]

# What the script columns allow when no script names more: bg numbers, character picture keys,
# animation frames, cat faces, music and sound numbers.
BASE_BG = range(1, 7)
BASE_CHARA_KEYS = [str(k) for k in range(1, 9)]
BASE_ANIM_FRAMES = [1, 2]
CAT_FACES = range(1, 7)
BASE_BGM = range(1, 6)
STORY_SE = range(1, 10)


def _pair(name_fmt, w, h, painter, **params):
    """A button pair: "_off" normal, "_on" pressed. name_fmt holds {state}."""
    return [(name_fmt.format(state=s), w, h, painter, dict(params, pressed=(s == "on")))
            for s in ("off", "on")]


def _common():
    g = []
    g.append(("common_bg_1.png", FULL_W, FULL_H, "common_bg", {}))
    g.append(("common_message_bg.png", 264, 248, "window", {"title": ""}))
    g += _pair("common_btn_yes_{state}.png", 100, 36, "button", caption="是", color="orange")
    g += _pair("common_btn_no_{state}.png", 100, 36, "button", caption="否", color="blue")
    g += _pair("common_btn_ok_{state}.png", 100, 36, "button", caption="开始", color="orange")
    g += _pair("common_btn_x_{state}.png", 100, 36, "button", caption="关闭", color="grey")
    g += _pair("common_btn_window_close_{state}.png", 120, 34, "button", caption="关闭", color="grey")
    g.append(("common_btn_cover.png", FULL_W, FULL_H, "blank", {}))
    return g


def _fishing():
    g = []
    for p in PERIODS:
        g.append(("index_bg_%s_1.png" % p, FULL_W, FULL_H, "index_bg", {"period": p}))
        g.append(("index_bg_%s_2.png" % p, FULL_W, FULL_H, "index_glints", {"period": p}))
    for f in CAT_FRAMES:
        g.append(("index_cat_%d.png" % f, 128, 88, "cat", {"frame": f}))
    g.append(("index_btn_cat.png", 72, 60, "blank", {}))
    g.append(("common_fukidashi_1.png", 208, 88, "talk_bubble", {}))
    g += _pair("common_btn_fukidashi_setting_{state}.png", 34, 34, "gear_button")
    g += _pair("index_btn_fish_{state}_%s.png" % LANG, 160, 56, "button",
               caption="开始钓鱼", color="orange", size=22, icon="fish")
    g.append(("index_timer_bg_%s.png" % LANG, 284, 224, "window", {"title": "选择钓鱼时间", "title_y": 92}))
    g.append(("index_timer_setting_line.png", 284, 224, "timer_line", {}))
    for i, cap in enumerate(TIMER_PRESETS, 1):
        g += _pair("index_btn_timer_%d_{state}.png" % i, 60, 32, "preset_button", caption=cap)
    g += _pair("index_btn_timer_free_{state}_%s.png" % LANG, 150, 30, "button",
               caption="自由设定时间", color="blue", size=15)
    for d in ("up", "down"):
        g += _pair("index_btn_timer_arrow_%s_{state}.png" % d, 44, 26, "arrow_button", direction=d)
    for i in range(1, 4):
        g.append(("index_sibuki_%d.png" % i, 64, 48, "splash", {"frame": i}))
    for i in range(FISH_COUNT):
        g.append(("index_fish_%d.png" % i, 32, 32, "fish", {"index": i, "aura": True}))
    return g


def _menus():
    g = [("common_banner_bg.png", FULL_W, 116, "banner_bg", {}),
         ("common_header_bg.png", FULL_W, 64, "header_bg", {}),
         ("common_header_sub_bg.png", FULL_W, 32, "header_sub_bg", {}),
         ("common_header_bg_btn.png", 192, 64, "header_bg_btn", {}),
         ("common_header_icon.png", 160, 64, "header_icon", {})]
    for k, (icon, cap) in enumerate(GLOBAL_TABS, 1):
        g += _pair("common_btn_global_%d_{state}_%s.png" % (k, LANG), 64, 60, "tab_button",
                   caption=cap, icon=icon)
    g += _pair("common_btn_header_rod_{state}_%s.png" % LANG, 92, 60, "header_button",
               caption="鱼竿", window_x=28)
    g += _pair("common_btn_header_bait_{state}_%s.png" % LANG, 92, 60, "header_button",
               caption="鱼饵", window_x=56)
    return g


def _lists():
    g = [("common_list_esa_popup_%s.png" % LANG, 300, 264, "list_panel", {"title": "鱼饵"}),
         ("common_list_sao_popup_%s.png" % LANG, 300, 264, "list_panel", {"title": "鱼竿"}),
         # placed 20 points higher than the other lists around the same rows: a taller, clear
         # picture holding the same window 20 points lower than its centre
         ("shop_list_bg.png", 300, 304, "list_panel", {"title": "特殊道具", "window_top": 40,
                                                       "window_h": 264}),
         ("common_list_iconset.png", 256, 40, "list_iconset", {}),
         ("common_list_img_line.png", 36, 36, "img_frame", {}),
         ("common_list_img_key.png", 36, 36, "img_key", {}),
         ("common_list_icon_got_%s.png" % LANG, 44, 20, "badge", {"caption": "已拥有", "color": "green"}),
         ("common_list_icon_using_%s.png" % LANG, 44, 20, "badge", {"caption": "使用中", "color": "orange"}),
         # 24 taller than its contents need: the title at 100 then has room under the top edge
         ("common_list_popup_bg_%s.png" % LANG, 280, 256, "list_popup", {})]
    g += _pair("common_btn_list_{state}.png", 256, 40, "list_row")
    for d in ("left", "right"):
        g += _pair("common_btn_list_arrow_%s_{state}.png" % d, 24, 44, "side_arrow", direction=d)
    g += _pair("shop_btn_prev_{state}_%s.png" % LANG, 80, 30, "button", caption="返回", color="blue", size=15)
    g += _pair("shop_btn_can_mini_{state}_%s.png" % LANG, 100, 30, "button", caption="罐头商店",
               color="green", size=14)
    for i in range(ESA_COUNT):
        g.append(("select_esa_img_%d.png" % i, 36, 36, "esa", {"index": i}))
    for i in range(SAO_COUNT):
        g.append(("select_sao_img_%d.png" % i, 36, 36, "sao", {"index": i}))
    for i in range(SPECIAL_COUNT):
        g.append(("shop_item_img_%d.png" % i, 36, 36, "special", {"index": i}))
    return g


def _shop():
    g = []
    g += _pair("shop_btn_special_{state}_%s.png" % LANG, 260, 110, "big_button",
               caption="特殊道具", sub="让钓鱼更方便的道具", icon="special", color="orange")
    g += _pair("shop_btn_can2_{state}_%s.png" % LANG, 260, 110, "big_button",
               caption="罐头商店", sub="获取和确认罐头", icon="can", color="green")
    g.append(("canshop_top_bg2_%s.png" % LANG, 280, 240, "canshop_top", {}))
    g += _pair("canshop_btn_download2_{state}_%s.png" % LANG, 220, 48, "button",
               caption="免费获取罐头", color="orange", size=18, icon="can")
    g += _pair("canshop_btn_check_{state}_%s.png" % LANG, 220, 44, "button",
               caption="确认罐头数", color="blue", size=17)
    g += _pair("canshop_btn_sp_{state}_%s.png" % LANG, 100, 30, "button", caption="特殊道具",
               color="orange", size=14)
    return g


def _book():
    g = [("book_bg_1.png", FULL_W, FULL_H, "book_bg", {}),
         ("book_title_%s.png" % LANG, 200, 40, "title", {"caption": "鱼类图鉴"}),
         ("book_img_question.png", 44, 44, "question", {}),
         ("book_img_new.png", 80, 72, "new_badge", {}),
         ("book_window_%s.png" % LANG, 280, 244, "book_window", {}),
         ("book_can_img.png", 120, 120, "can_big", {})]
    g += _pair("book_btn_img_{state}.png", 80, 72, "slot_frame")
    for d in ("left", "right"):
        g += _pair("book_btn_arrow_%s_{state}.png" % d, 28, 48, "side_arrow", direction=d)
    for r in range(6):
        g.append(("book_fukidashi_t_%d.png" % r, 88, 68, "book_bubble", {"rare": r, "tail": "down"}))
        g.append(("book_fukidashi_b_%d.png" % r, 88, 68, "book_bubble", {"rare": r, "tail": "up"}))
    for s in range(7):
        g.append(("book_window_star_%d.png" % s, 84, 16, "stars", {"count": s}))
    for i in range(FISH_COUNT):
        g.append(("book_fish_img_%d.png" % i, 120, 120, "fish", {"index": i, "aura": False}))
    return g


def _story_common():
    g = [("story_top_bg.png", FULL_W, FULL_H, "story_top_bg", {}),
         ("story_top_chara_hart_bg.png", 44, 18, "hart_badge", {}),
         ("story_common_bg_black.png", FULL_W, FULL_H, "black", {}),
         ("story_fukidashi_cat.png", 316, 244, "story_bubble", {"cat": True}),
         ("story_fukidashi_chara.png", 316, 244, "story_bubble", {"cat": False}),
         ("story_fukidashi_mission.png", 200, 30, "mission_ribbon", {"caption": "送礼物吗？"}),
         ("story_mission_cat.png", 52, 52, "cat_face", {"face": 1, "margin": 3}),
         ("story_hart.png", 32, 32, "heart", {}),
         ("story_get_window_bg_%s.png" % LANG, 260, 336, "reward_window", {"title": "获得礼物！", "title_y": 108}),
         ("story_mission_nokori_window.png", 260, 230, "window", {"title": "还缺少这些", "title_y": 93})]
    for c in range(1, CHARA_COUNT + 1):
        g += _pair("story_btn_top_%d_{state}.png" % c, 88, 88, "chara_button", chara=c)
    g += _pair("story_btn_reset_{state}_%s.png" % LANG, 96, 32, "button", caption="重置故事",
               color="red", size=14)
    g += _pair("story_btn_give_{state}_%s.png" % LANG, 110, 34, "button", caption="送礼物", color="pink",
               size=16, icon="heart")
    g += _pair("story_btn_dontgive_{state}_%s.png" % LANG, 110, 34, "button", caption="不送", color="grey",
               size=16)
    for f in CAT_FACES:
        g.append(("story_fukidashi_cat_%d.png" % f, 52, 52, "cat_face", {"face": f}))
    for c in range(1, CHARA_COUNT + 1):
        g.append(("story_%d_ed.png" % c, FULL_W, FULL_H, "ending", {"chara": c, "variant": 1}))
        g.append(("story_%d_ed_2.png" % c, FULL_W, FULL_H, "ending", {"chara": c, "variant": 2}))
    return g


def _settings():
    g = [("setting_bg.png", 300, 110, "setting_panel", {"title": "设定"}),
         ("setting_sns_bg.png", 172, 40, "sns_panel", {}),
         ("setting_bgm_bg.png", 80, 64, "switch_frame", {"caption": "音乐"}),
         ("setting_se_bg.png", 80, 64, "switch_frame", {"caption": "音效"}),
         ("setting_tuuti_bg_%s.png" % LANG, 80, 64, "switch_frame", {"caption": "通知"})]
    g += _pair("setting_btn_on_{state}.png", 64, 28, "switch", on=True)
    g += _pair("setting_btn_off_{state}.png", 64, 28, "switch", on=False)
    g += _pair("setting_btn_howto_{state}_%s.png" % LANG, 240, 32, "button", caption="玩法说明",
               color="orange", size=16)
    for key, cap, col in (("chara", "角色图鉴", "pink"), ("wallpaper", "壁纸·图标", "green"),
                          ("app", "更多应用", "blue"), ("mail", "联系我们", "blue")):
        g += _pair("setting_btn_%s_{state}_%s.png" % (key, LANG), 128, 32, "button", caption=cap,
                   color=col, size=15)
    # the language switch names the other language, in its own words
    g += _pair("setting_btn_language_{state}_%s.png" % LANG, 120, 34, "button", caption="English",
               color="blue", size=16, lang=LANG)
    g += _pair("setting_btn_language_{state}_en.png", 120, 34, "button", caption="中文",
               color="blue", size=16, lang="en")
    for key, col in (("twitter", (0.30, 0.66, 0.93)), ("facebook", (0.23, 0.35, 0.60)), ("line", (0.20, 0.72, 0.30))):
        g += _pair("setting_btn_%s_{state}.png" % key, 34, 34, "share_button", kind=key, rgb_color=col)
    return g


def _galleries():
    g = [("character_title.png", 220, 40, "title", {"caption": "角色图鉴"}),
         ("character_window_bg.png", 280, 280, "window", {"title": ""}),
         # the wallpaper gallery's page number is 292 under its title and has no picture of its
         # own: the title picture, tall and clear, carries its plate
         ("wallpaper_title_1.png", 220, 608, "title", {"caption": "壁纸", "title_h": 40, "plate_below": 292}),
         ("wallpaper_title_2.png", 220, 608, "title", {"caption": "图标", "title_h": 40, "plate_below": 292}),
         ("wallpaper_img_download_on_%s.png" % LANG, 72, 18, "plate", {"caption": "保存", "color": "orange"}),
         ("wallpaper_img_download_off_%s.png" % LANG, 72, 18, "plate", {"caption": "未解锁", "color": "grey"})]
    g += _pair("common_btn_wallpaper_character_{state}.png", 80, 120, "gallery_frame", color="pink")
    g += _pair("common_btn_icon_character_{state}.png", 80, 120, "gallery_frame", color="blue")
    for n in range(1, PORTRAIT_COUNT + 1):
        g.append(("character_thumb_%d.png" % n, 70, 84, "portrait", {"chara": n}))
        g.append(("character_img_name_%d_%s.png" % (n, LANG), 72, 18, "plate",
                  {"caption": CHARA_NAMES[n], "color": "pink"}))
        g.append(("character_window_img_%d_%s.png" % (n, LANG), 260, 260, "profile", {"chara": n}))
    for d in range(1, WALLPAPER_COUNT + 1):
        icon = ((d - 1) // 6) % 2 == 1
        g.append(("wallpaper_thumb_%d.png" % d, 70, 84, "wallpaper_thumb", {"item": d, "icon": icon}))
        if icon:
            g.append(("image_file_%d.png" % d, 120, 120, "icon_image", {"item": d}))
        else:
            g.append(("image_file_%d.png" % d, 320, 480, "wallpaper", {"item": d}))
    for s in range(1, 7):
        g.append(("wallpaper_lock_%d_%s.png" % (s, LANG), 70, 84, "lock_thumb", {"slot": s, "icon": False}))
        g.append(("wallpaper_lock_icon_%d_%s.png" % (s, LANG), 70, 84, "lock_thumb", {"slot": s, "icon": True}))
    return g


def _howto():
    g = [("howto_title_1.png", 220, 40, "title", {"caption": "玩法说明"}),
         ("howto_title_2.png", 200, 36, "title", {"caption": "游戏指南"}),
         ("howto_window_bg.png", 264, 288, "window", {"title": ""})]
    for key, cap, icon in (("fish", "钓鱼的方法", "fish"), ("item", "道具的说明", "special"),
                           ("story", "故事的玩法", "heart")):
        g += _pair("howto_btn_%s_{state}_%s.png" % (key, LANG), 240, 48, "button", caption=cap,
                   color="orange", size=19, icon=icon)
    for k, pages in ((1, 4), (3, 1), (4, 1)):
        for p in range(1, pages + 1):
            if pages == 1:
                g.append(("howto_page_%d_%d_%s.png" % (k, p, LANG), 248, 272, "howto_page",
                          {"category": k, "page": p}))
                continue
            # the page number 170 under the page's centre stands on a plate the page carries
            g.append(("howto_page_%d_%d_%s.png" % (k, p, LANG), 248, 366, "howto_page",
                      {"category": k, "page": p, "page_h": 272, "plate_below": 170}))
    return g


def _more_contact():
    g = [("more_title_%s.png" % LANG, 220, 40, "title", {"caption": "更多应用"}),
         ("contact_title_%s.png" % LANG, 220, 40, "title", {"caption": "联系我们"})]
    more = (("推荐游戏 1", "fish"), ("推荐游戏 2", "cat"), ("开发者的其他作品", "more"))
    for i, (cap, badge) in enumerate(more, 1):
        g += _pair("more_btn_%d_{state}_%s.png" % (i, LANG), 240, 48, "button", caption=cap,
                   color="blue", size=18, badge=badge)
    for i, cap in enumerate(("发送邮件", "常见问题", "领取联络奖励"), 1):
        g += _pair("contact_btn_%d_{state}_%s.png" % (i, LANG), 240, 48, "button", caption=cap,
                   color="green", size=18)
    return g


def read_story_keys(scripts_dir):
    """Keys the story scripts put into picture and sound names, per character.

    Returns {chara: {"bg": set, "chara": set, "anim": {key: set(frames)}, "face": set, "name": set}}
    plus a "bgm" and "se" set under key 0. Scripts name their character by the first digit 1-5 in the
    file name; a script without one counts for every character.
    """
    keys = {0: {"bgm": set(), "se": set()}}
    if not scripts_dir or not os.path.isdir(scripts_dir):
        return keys
    for fn in sorted(os.listdir(scripts_dir)):
        if not fn.endswith(".csv"):
            continue
        with open(os.path.join(scripts_dir, fn), encoding="utf-8", errors="replace") as f:
            lines = [ln for ln in re.split(r"[\r\n]+", f.read()) if ln]
        if not lines or not lines[0].startswith("mode,"):
            continue
        header = [c for c in lines[0].split(",") if c]
        m = re.search(r"[1-5]", os.path.splitext(fn)[0])
        charas = [int(m.group(0))] if m else list(range(1, CHARA_COUNT + 1))
        for ln in lines[1:]:
            row = dict(zip(header, [v for v in ln.split(",") if v]))
            _collect_row(keys, charas, row)
    return keys


def _safe_key(text):
    return bool(re.fullmatch(r"[A-Za-z0-9_]{1,32}", text or ""))


def _collect_row(keys, charas, row):
    bgm, se = row.get("bgm", "-"), row.get("se", "-")
    if bgm.isdigit():
        keys[0]["bgm"].add(int(bgm))
    if se.isdigit():
        keys[0]["se"].add(int(se))
    for c in charas:
        k = keys.setdefault(c, {"bg": set(), "chara": set(), "anim": {}, "face": set(), "name": set()})
        bg, chara, face, name = row.get("bg", "-"), row.get("chara", "-"), row.get("cat_face", "-"), \
            row.get("name", "-")
        if bg != "black" and _safe_key(bg):
            k["bg"].add(bg)
        if chara != "-" and _safe_key(chara):
            k["chara"].add(chara)
            frames = [x for x in row.get("animation", "-").split("=") if x]
            if len(frames) >= 2:
                k["anim"].setdefault(chara, set()).update(x for x in frames if _safe_key(x))
        if face.isdigit():
            k["face"].add(face)
        if name != "-" and _safe_key(name):
            k["name"].add(name)


def _story(scripts_dir):
    keys = read_story_keys(scripts_dir)
    g = []
    faces = {str(f) for f in CAT_FACES}
    plates = {str(c) for c in range(1, CHARA_COUNT + 1)} | set(PLATE_NAMES)
    for c in range(1, CHARA_COUNT + 1):
        k = keys.get(c, {"bg": set(), "chara": set(), "anim": {}, "face": set(), "name": set()})
        faces |= k["face"]
        plates |= k["name"]
        for bg in sorted({str(b) for b in BASE_BG} | k["bg"], key=_natural):
            g.append(("story_%d_bg_%s.png" % (c, bg), FULL_W, FULL_H, "story_bg", {"chara": c, "bg": bg}))
        chara_keys = set(BASE_CHARA_KEYS) | k["chara"]
        for key in sorted(chara_keys, key=_natural):
            g.append(("story_%d_chara_%s.png" % (c, key), 220, 320, "person",
                      {"chara": c, "key": key, "frame": 0}))
            frames = {str(f) for f in BASE_ANIM_FRAMES} | k["anim"].get(key, set())
            for fr in sorted(frames, key=_natural):
                g.append(("story_%d_chara_%s_%s.png" % (c, key, fr), 220, 320, "person",
                          {"chara": c, "key": key, "frame": fr}))
    for f in sorted(faces - {str(x) for x in CAT_FACES}, key=_natural):
        g.append(("story_fukidashi_cat_%s.png" % f, 52, 52, "cat_face", {"face": f}))
    for p in sorted(plates, key=_natural):
        g.append(("story_fukidashi_name_%s_%s.png" % (p, LANG), 84, 22, "name_plate", {"key": p}))
    return g, keys[0]


def _natural(text):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", str(text))]


# Pictures that carry words though their names take no language code: the English edition asks
# for their "_en" form (the name with "_en" before ".png").
WORDED = re.compile(r"^(common_btn_(yes|no|ok|x|window_close)_(off|on)|index_btn_timer_\d+_(off|on)|"
                    r"shop_list_bg|story_fukidashi_mission|story_mission_nokori_window|story_\d+_ed(_2)?|"
                    r"setting_(bg|sns_bg|bgm_bg|se_bg)|setting_btn_(on|off)_(off|on)|character_title|"
                    r"wallpaper_title_\d+|howto_title_\d+|story_btn_top_\d+_(off|on))\.png$")


def english_name(name):
    """The English form's name of a picture with words, or None for a picture without any."""
    suffix = "_%s.png" % LANG
    if name.endswith(suffix):
        return name[:-len(suffix)] + "_en.png"
    middle = "_%s_" % LANG
    if middle in name:
        at = name.rfind(middle)
        return name[:at] + "_en_" + name[at + len(middle):]
    if WORDED.match(name):
        return name[:-4] + "_en.png"
    return None


def _with_english(pics):
    out = []
    for name, w, h, painter, params in pics:
        out.append((name, w, h, painter, params))
        en = None if "lang" in params else english_name(name)
        if en:
            out.append((en, w, h, painter, dict(params, lang="en")))
    return out


def picture_groups(scripts_dir=None):
    """{screen: [(name, w, h, painter, params)]}; names are unique across groups. Every picture
    with words comes twice: as named (Chinese) and in its English form (params "lang": "en")."""
    story, _ = _story(scripts_dir)
    groups = {
        "common": _common(), "fishing": _fishing(), "menus": _menus(), "lists": _lists(),
        "shop": _shop(), "book": _book(), "story": _story_common() + story, "settings": _settings(),
        "galleries": _galleries(), "howto": _howto(), "more_contact": _more_contact(),
    }
    seen = set()
    for screen, pics in groups.items():
        unique = []
        for p in pics:
            if p[0] not in seen:
                seen.add(p[0])
                unique.append(p)
        groups[screen] = _with_english(unique)
    return groups


ICON_PIXELS = (16, 32, 48, 64, 128, 192, 256, 512)


def icon_names():
    """[(file name under icon/, pixels)]: the application icon in the sizes desktops and browsers ask for."""
    return [("tidemew_%d.png" % px, px) for px in ICON_PIXELS]


def sound_names(scripts_dir=None):
    """[(name without folder, kind, params)]; files go to sound/<name>.mp3."""
    _, extra = _story(scripts_dir)
    s = [("se_click", "click", {}), ("se_top_sao", "cast", {}), ("se_top_get1", "catch", {}),
         ("se_top_get2", "coin", {}), ("se_ed", "ending", {}), ("bgm_top", "tune", {"tune": "top"})]
    for n in sorted(set(BASE_BGM) | extra["bgm"]):
        s.append(("bgm_chara_%d" % n, "tune", {"tune": n}))
    for n in sorted(set(STORY_SE) | extra["se"]):
        s.append(("se_story_%d" % n, "story_se", {"number": n}))
    return s
