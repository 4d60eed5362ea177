#!/usr/bin/env python3
"""Checks a built resource pack: every iphone picture has an ipad twin of exactly twice its
pixel size (and no ipad picture lacks its twin), every file is a real PNG or MP3, the
sounds the game names are there, every full-screen background is opaque (a hole would show
whatever the renderer left behind it), the application icon is there in every size, and every
row of the item lists lies inside its panel's window, and the white page numbers stand on plates
with at least 4.5:1 contrast. How the sounds play is sound_checks.py's part.

Usage: check_pack.py PACK_ROOT
"""
import os
import re
import struct
import sys

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")

SOUNDS = ["se_click", "bgm_top", "se_top_get1", "se_top_get2", "se_top_sao", "se_ed"] + \
         ["bgm_chara_%d" % i for i in range(1, 6)]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def is_mp3(path):
    with open(path, "rb") as f:
        head = f.read(3)
    return head == b"ID3" or (len(head) >= 2 and head[0] == 0xFF and (head[1] & 0xE0) == 0xE0)


# Full-screen pictures that are meant to be see-through: the fishing scene's glint overlays and
# the invisible cover button of the ending.
SEE_THROUGH = {"common_btn_cover.png"} | {"index_bg_%s_2.png" % p for p in ("asa", "hiru", "yuugata", "yoru")}
FULL_SCREEN = (360, 568)


def have_cairo():
    try:
        import cairo  # noqa: F401
        return True
    except ImportError:
        return False


def transparent_pixels(path):
    import cairo
    surface = cairo.ImageSurface.create_from_png(path)
    if surface.get_format() != cairo.FORMAT_ARGB32:
        return 0
    alpha = bytes(surface.get_data())[3::4]
    return len(alpha) - alpha.count(255)


def opacity_problems(root, names):
    problems = []
    for name in sorted(names - SEE_THROUGH):
        path = os.path.join(root, "iphone", name)
        if png_size(path) != FULL_SCREEN:
            continue
        holes = transparent_pixels(path)
        if holes:
            problems.append("%s is a background with %d see-through pixels" % (name, holes))
    return problems


ICON_PIXELS = (16, 32, 48, 64, 128, 192, 256, 512)


def icon_problems(root):
    """The window and the web page take the icon from icon/tidemew_<pixels>.png. Each must be
    square at its size, opaque in the middle (the picture) and clear in the corners (the rounded
    board), so a desktop shows a shape, not a box."""
    problems = []
    for px in ICON_PIXELS:
        path = os.path.join(root, "icon", "tidemew_%d.png" % px)
        if not os.path.isfile(path) or png_size(path) != (px, px):
            problems.append("icon/tidemew_%d.png is missing or not %dx%d" % (px, px, px))
            continue
        import cairo
        surface = cairo.ImageSurface.create_from_png(path)
        data, stride = bytes(surface.get_data()), surface.get_stride()

        def alpha(x, y):
            return data[y * stride + x * 4 + 3]
        if alpha(px // 2, px // 2) != 255 or alpha(0, 0) != 0 or alpha(px - 1, px - 1) != 0:
            problems.append("icon/tidemew_%d.png: want an opaque middle and clear corners" % px)
    return problems


def read_source(relative):
    with open(os.path.join(SOURCE, relative), encoding="utf-8") as f:
        return f.read()


def list_layout():
    """Where the item lists put their rows and panels, read from the list code so that a change on
    either side is caught: (row top, row step, rows a page, [(panel picture, x, y)])."""
    code = read_source("items/ItemList.cpp")
    top = float(re.search(r"kRowTop\s*=\s*([-\d.]+)f", code).group(1))
    step = float(re.search(r"kRowStep\s*=\s*([-\d.]+)f", code).group(1))
    rows = int(re.search(r"kRowsPerPage\s*=\s*(\d+)", read_source("items/ItemList.h")).group(1))
    panels = re.findall(r'"(\w+(?:%s)?\w*\.png)",\s*eng::Vec2\(([-\d.]+),\s*([-\d.]+)\)',
                        read_source("items/ItemListKinds.cpp"))
    return top, step, rows, [(name.replace("%s", "ja"), float(x), float(y)) for name, x, y in panels]


def paper_run(light, start, length):
    """The light run of pixels through index start: (first, last), or None when start is dark."""
    if not (0 <= start < length) or not light(start):
        return None
    first = last = start
    while first > 0 and light(first - 1):
        first -= 1
    while last < length - 1 and light(last + 1):
        last += 1
    return first, last


def list_row_problems(root):
    """Every row of every item list lies on its panel's paper, inside the frame: measured along the
    panel's middle column and along each row's middle line of the panel picture."""
    import cairo
    problems = []
    try:
        top, step, count, panels = list_layout()
    except (OSError, AttributeError) as err:
        return ["cannot read the list layout from the source: %s" % err]
    if not panels:
        return ["no list panel found in items/ItemListKinds.cpp"]
    row_w, row_h = png_size(os.path.join(root, "iphone", "common_btn_list_off.png"))
    for name, px, py in panels:
        surface = cairo.ImageSurface.create_from_png(os.path.join(root, "iphone", name))
        w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
        data = bytes(surface.get_data())

        def light(x, y):
            b, g, r, a = data[y * stride + x * 4: y * stride + x * 4 + 4]
            return a == 255 and r > 200 and g > 190 and b > 150
        left, top_y = px - w / 2.0, py + h / 2.0
        column = int(w / 2)
        for k in range(count):
            y = top - step * k
            y0, y1 = int(top_y - (y + row_h / 2)), int(top_y - (y - row_h / 2))
            x0, x1 = int(-row_w / 2 - left), int(row_w / 2 - left)
            down = paper_run(lambda i: light(column, i), (y0 + y1) // 2, h)
            across = paper_run(lambda i: light(i, (y0 + y1) // 2), column, w)
            if not down or not across or down[0] > y0 or down[1] < y1 or across[0] > x0 or across[1] < x1:
                problems.append("%s: row %d (%g..%g) runs over its window frame" %
                                (name, k + 1, y - row_h / 2, y + row_h / 2))
    return problems


def luminance(r, g, b):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast_with_white(r, g, b):
    return 1.05 / (luminance(r, g, b) + 0.05)


LABEL_HALF_W, LABEL_HALF_H = 16, 8   # room a white "4/4" of 16 points takes
LOWEST_LABEL_CONTRAST = 4.5


def point_pair(pattern, code, what):
    m = re.search(pattern, code)
    if not m:
        raise ValueError("cannot find %s" % what)
    return float(m.group(1)), float(m.group(2))


def page_plates():
    """[(picture, label x, label y from the picture's centre)] for every white page number, read
    from the guide and gallery code: the guide's number under its page picture, the wallpaper
    gallery's under its title."""
    number = r"(-?[\d.]+)f?"
    howto = read_source("extras/HowTo.cpp")
    hx, hy = point_pair(r"pageLabel_->setPosition\(%s, %s\)" % (number, number), howto, "the guide's page label")
    wall = read_source("extras/Wallpaper.cpp")
    tx, ty = point_pair(r"title_->setPosition\(%s, %s\)" % (number, number), wall, "the wallpaper title")
    lx, ly = point_pair(r"addPaging\(\{[^}]*\}, \{%s, %s\}" % (number, number), wall, "the wallpaper page label")
    plates = [("wallpaper_title_%d.png" % k, lx - tx, ly - ty) for k in (1, 2)]
    return plates, (hx, hy)


def plate_problems(root):
    """The white page numbers stand on pictures dark enough: every pixel under a number is opaque
    and has at least 4.5:1 contrast with white."""
    import cairo
    try:
        plates, guide_label = page_plates()
    except (OSError, ValueError) as err:
        return ["cannot read the page label layout from the source: %s" % err]
    pages = sorted(os.listdir(os.path.join(root, "iphone")))
    paged = {m.group(1) for m in (re.match(r"howto_page_(\d+)_2_", n) for n in pages) if m}
    plates += [(n, guide_label[0], guide_label[1]) for n in pages
               if re.match(r"howto_page_(\d+)_\d+_", n) and n.split("_")[2] in paged]
    problems = []
    for name, dx, dy in plates:
        surface = cairo.ImageSurface.create_from_png(os.path.join(root, "iphone", name))
        w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
        data = bytes(surface.get_data())
        cx, cy = w / 2.0 + dx, h / 2.0 - dy
        worst = None
        for y in range(int(cy - LABEL_HALF_H), int(cy + LABEL_HALF_H)):
            for x in range(int(cx - LABEL_HALF_W), int(cx + LABEL_HALF_W)):
                if not (0 <= x < w and 0 <= y < h):
                    worst = 0.0
                    break
                b, g, r, a = data[y * stride + x * 4: y * stride + x * 4 + 4]
                ratio = contrast_with_white(r, g, b) if a == 255 else 0.0
                worst = ratio if worst is None else min(worst, ratio)
        if worst is None or worst < LOWEST_LABEL_CONTRAST:
            problems.append("%s: the page number at (%g, %g) stands on %.2f:1 against white" %
                            (name, dx, dy, worst or 0.0))
    return problems


def main(root):
    problems = []
    iphone = set(os.listdir(os.path.join(root, "iphone")))
    ipad = set(os.listdir(os.path.join(root, "ipad")))
    for name in sorted(iphone ^ ipad):
        problems.append("%s has no twin in the other folder" % name)
    for name in sorted(iphone & ipad):
        small = png_size(os.path.join(root, "iphone", name))
        large = png_size(os.path.join(root, "ipad", name))
        if small is None or large is None:
            problems.append("%s is not a PNG" % name)
        elif large != (small[0] * 2, small[1] * 2):
            problems.append("%s: ipad %dx%d is not twice iphone %dx%d" % ((name,) + large + small))
    for sound in SOUNDS:
        path = os.path.join(root, "sound", sound + ".mp3")
        if not os.path.isfile(path) or not is_mp3(path):
            problems.append("sound/%s.mp3 is missing or not an MP3" % sound)
    problems += opacity_problems(root, iphone & ipad)
    problems += icon_problems(root)
    problems += list_row_problems(root)
    problems += plate_problems(root)
    for p in problems:
        print(p)
    print("%d pictures checked, %d problems" % (len(iphone & ipad), len(problems)))
    return 1 if problems or not iphone else 0


if __name__ == "__main__":
    if not have_cairo() and os.path.exists("/usr/bin/python3") and sys.executable != "/usr/bin/python3":
        # a pyenv or virtual environment without the pack's Debian packages
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit(main(sys.argv[1]))
