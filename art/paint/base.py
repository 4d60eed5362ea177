"""Drawing helpers shared by every painter: shapes, gradients, text and small icons.

All painters draw in design points with cairo's usual orientation (origin top left, y down).
"""

import math

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

FONT = "WenQuanYi Micro Hei"

# The language the picture being drawn speaks: "ja" draws the texts as written (Chinese), "en"
# draws their English form (paint/english.py) and refuses a text that has none.
LANG = "ja"


def set_language(code):
    global LANG
    LANG = code


# When a list, every text drawn appends (text, scale it was shrunk to, whether it wrapped beyond
# its own line breaks, its box in device pixels): the checks of the English pictures read it.
FIT_LOG = None


def _log_fit(ctx, s, layout, scale, box_w, th):
    corners = [ctx.user_to_device(px, py) for px in (0, box_w) for py in (0, th)]
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    wrapped = layout.get_line_count() > s.count("\n") + 1
    FIT_LOG.append((s, scale, wrapped, (min(xs), min(ys), max(xs), max(ys))))


def words(s):
    if LANG != "en" or not s:
        return s
    from .english import english
    return english(s)

INK = (0.25, 0.16, 0.10)
WHITE = (1, 1, 1)

# Button colour families: (light, base, dark).
COLORS = {
    "orange": ((1.00, 0.78, 0.35), (0.98, 0.55, 0.13), (0.70, 0.32, 0.05)),
    "blue": ((0.55, 0.82, 1.00), (0.22, 0.58, 0.92), (0.10, 0.32, 0.62)),
    "green": ((0.62, 0.92, 0.48), (0.30, 0.72, 0.28), (0.12, 0.44, 0.14)),
    "red": ((1.00, 0.58, 0.55), (0.90, 0.28, 0.26), (0.58, 0.10, 0.10)),
    "pink": ((1.00, 0.74, 0.85), (0.96, 0.45, 0.64), (0.66, 0.18, 0.38)),
    "grey": ((0.86, 0.86, 0.86), (0.62, 0.63, 0.66), (0.36, 0.37, 0.40)),
    "wood": ((0.93, 0.74, 0.50), (0.78, 0.55, 0.32), (0.48, 0.30, 0.15)),
    "gold": ((1.00, 0.93, 0.55), (0.96, 0.76, 0.18), (0.62, 0.43, 0.05)),
}

# Rarity 0..5: common grey-blue, blue, green, purple, orange, gold.
RARITY = [(0.72, 0.78, 0.84), (0.40, 0.70, 1.00), (0.40, 0.85, 0.45), (0.72, 0.48, 0.95),
          (1.00, 0.60, 0.20), (1.00, 0.84, 0.20)]


def rgb(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(3))


def darker(c, t=0.25):
    return mix(c, (0, 0, 0), t)


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, c, *a in stops:
        g.add_color_stop_rgba(off, c[0], c[1], c[2], a[0] if a else 1.0)
    return g


def rgrad(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for off, c, *a in stops:
        g.add_color_stop_rgba(off, c[0], c[1], c[2], a[0] if a else 1.0)
    return g


def fill_stroke(ctx, fill, stroke=INK, width=1.5, alpha=1.0):
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        rgb(ctx, fill, alpha)
    if stroke is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    rgb(ctx, stroke)
    ctx.set_line_width(width)
    ctx.stroke()


def _layout(ctx, s, size, bold, width=None, align="center", spacing=0):
    layout = PangoCairo.create_layout(ctx)
    opts = cairo.FontOptions()
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    PangoCairo.context_set_font_options(layout.get_context(), opts)
    desc = Pango.FontDescription.from_string(FONT + (" Bold" if bold else ""))
    desc.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(desc)
    if width:
        layout.set_width(int(width * Pango.SCALE))
        layout.set_wrap(Pango.WrapMode.WORD_CHAR)
    layout.set_alignment({"center": Pango.Alignment.CENTER, "left": Pango.Alignment.LEFT,
                          "right": Pango.Alignment.RIGHT}[align])
    if spacing:
        layout.set_spacing(int(spacing * Pango.SCALE))
    layout.set_text(s, -1)
    return layout


def text_size(ctx, s, size, bold=True, width=None):
    s = words(s)
    _, log = _layout(ctx, s, size, bold, width).get_pixel_extents()
    return log.width, log.height


def text(ctx, s, x, y, size, color=INK, bold=True, outline=None, outline_w=None, align="center",
         width=None, max_w=None, spacing=0, anchor_y=0.5, alpha=1.0):
    """Draws s with its block anchored at (x, y): align picks the horizontal anchor
    (centre / left edge / right edge), anchor_y the vertical one (0 top, 0.5 middle, 1 bottom)."""
    s = words(s)
    if not s:
        return
    layout = _layout(ctx, s, size, bold, width, align, spacing)
    ink, log = layout.get_extents()
    tw, th = log.width / Pango.SCALE, log.height / Pango.SCALE
    lx = log.x / Pango.SCALE
    scale = 1.0
    if max_w and tw > max_w:
        scale = max_w / tw
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    box_w = width if width else tw
    ox = {"center": -box_w / 2, "left": 0, "right": -box_w}[align] - (0 if width else lx)
    ctx.translate(ox, -th * anchor_y)
    if FIT_LOG is not None:
        _log_fit(ctx, s, layout, scale, box_w, th)
    if outline:
        ctx.new_path()
        ctx.move_to(0, 0)
        PangoCairo.layout_path(ctx, layout)
        rgb(ctx, outline, alpha)
        ctx.set_line_width(outline_w if outline_w else max(2.0, size * 0.22))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    rgb(ctx, color, alpha)
    ctx.new_path()
    ctx.move_to(0, 0)
    PangoCairo.show_layout(ctx, layout)
    ctx.restore()


def star_path(ctx, cx, cy, r_out, r_in=None, points=5, rot=-math.pi / 2):
    r_in = r_in if r_in is not None else r_out * 0.45
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def sparkle(ctx, cx, cy, r, color=WHITE, alpha=1.0):
    star_path(ctx, cx, cy, r, r * 0.22, 4, 0)
    rgb(ctx, color, alpha)
    ctx.fill()


def heart_path(ctx, cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    ctx.move_to(cx, cy + s * 0.85)
    ctx.curve_to(cx - s * 1.25, cy + s * 0.05, cx - s * 0.95, cy - s * 1.0, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.95, cy - s * 1.0, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.85)
    ctx.close_path()


def heart(ctx, cx, cy, s, color=(0.95, 0.30, 0.42), outline=True):
    heart_path(ctx, cx, cy, s)
    ctx.set_source(rgrad(cx - s * 0.3, cy - s * 0.3, 0, s * 1.4,
                         [(0, lighter(color, 0.45)), (1, color)]))
    ctx.fill_preserve()
    if outline:
        rgb(ctx, darker(color, 0.45))
        ctx.set_line_width(max(1.0, s * 0.14))
        ctx.stroke()
    else:
        ctx.new_path()
    ellipse(ctx, cx - s * 0.45, cy - s * 0.35, s * 0.22, s * 0.14)
    rgb(ctx, WHITE, 0.7)
    ctx.fill()


def coin(ctx, cx, cy, r):
    ellipse(ctx, cx, cy, r, r)
    ctx.set_source(rgrad(cx - r * 0.3, cy - r * 0.3, 0, r * 1.3,
                         [(0, (1, 0.95, 0.6)), (0.6, (0.98, 0.78, 0.2)), (1, (0.85, 0.58, 0.08))]))
    ctx.fill_preserve()
    rgb(ctx, (0.6, 0.38, 0.02))
    ctx.set_line_width(max(0.8, r * 0.14))
    ctx.stroke()
    ellipse(ctx, cx, cy, r * 0.62, r * 0.62)
    rgb(ctx, (0.75, 0.5, 0.05), 0.8)
    ctx.set_line_width(max(0.6, r * 0.09))
    ctx.stroke()
    sparkle(ctx, cx - r * 0.35, cy - r * 0.35, r * 0.35, alpha=0.9)


def can(ctx, cx, cy, s, label_color=(0.9, 0.3, 0.3)):
    """A tin can of cat food, about 2s wide."""
    w, h = s * 1.8, s * 1.4
    x, y = cx - w / 2, cy - h / 2
    ctx.rectangle(x, y + h * 0.15, w, h * 0.7)
    ctx.set_source(vgrad(y, y + h, [(0, (0.92, 0.92, 0.95)), (0.5, (0.7, 0.72, 0.78)), (1, (0.5, 0.52, 0.58))]))
    ctx.fill()
    ctx.rectangle(x, y + h * 0.3, w, h * 0.42)
    rgb(ctx, label_color)
    ctx.fill()
    # a tiny fish on the label
    fx, fy = cx, y + h * 0.51
    ellipse(ctx, fx - s * 0.1, fy, s * 0.38, s * 0.14)
    rgb(ctx, WHITE)
    ctx.fill()
    ctx.move_to(fx + s * 0.22, fy)
    ctx.line_to(fx + s * 0.5, fy - s * 0.16)
    ctx.line_to(fx + s * 0.5, fy + s * 0.16)
    ctx.close_path()
    ctx.fill()
    ellipse(ctx, cx, y + h * 0.15, w / 2, h * 0.15)
    ctx.set_source(vgrad(y, y + h * 0.3, [(0, (0.98, 0.98, 1.0)), (1, (0.75, 0.77, 0.82))]))
    ctx.fill_preserve()
    rgb(ctx, (0.35, 0.36, 0.42))
    ctx.set_line_width(max(0.7, s * 0.09))
    ctx.stroke()
    ctx.move_to(x, y + h * 0.15)
    ctx.line_to(x, y + h * 0.85)
    ctx.curve_to(x, y + h * 1.05, x + w, y + h * 1.05, x + w, y + h * 0.85)
    ctx.line_to(x + w, y + h * 0.15)
    ctx.stroke()


def lock(ctx, cx, cy, s, color=(0.95, 0.75, 0.25)):
    ctx.set_line_width(s * 0.22)
    rgb(ctx, darker(color, 0.35))
    ctx.arc(cx, cy - s * 0.2, s * 0.45, math.pi, 2 * math.pi)
    ctx.stroke()
    rrect(ctx, cx - s * 0.7, cy - s * 0.2, s * 1.4, s * 1.05, s * 0.18)
    ctx.set_source(vgrad(cy - s * 0.2, cy + s * 0.85, [(0, lighter(color, 0.3)), (1, darker(color, 0.15))]))
    ctx.fill_preserve()
    rgb(ctx, darker(color, 0.45))
    ctx.set_line_width(max(0.8, s * 0.1))
    ctx.stroke()
    ellipse(ctx, cx, cy + s * 0.22, s * 0.14, s * 0.14)
    rgb(ctx, darker(color, 0.6))
    ctx.fill()
    ctx.rectangle(cx - s * 0.05, cy + s * 0.25, s * 0.1, s * 0.3)
    ctx.fill()


def gear(ctx, cx, cy, r, color=WHITE):
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        rr = r if i % 2 == 0 else r * 0.78
        a0, a1 = a - math.pi / teeth / 2, a + math.pi / teeth / 2
        if i == 0:
            ctx.move_to(cx + rr * math.cos(a0), cy + rr * math.sin(a0))
        ctx.line_to(cx + rr * math.cos(a0), cy + rr * math.sin(a0))
        ctx.line_to(cx + rr * math.cos(a1), cy + rr * math.sin(a1))
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, r * 0.35, 2 * math.pi, 0)
    rgb(ctx, color)
    ctx.fill()


def shadow_blob(ctx, cx, cy, rx, ry, alpha=0.25):
    ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source(rgrad(cx, cy, 0, max(rx, ry), [(0, (0, 0, 0), alpha), (1, (0, 0, 0), 0)]))
    ctx.fill()


def glossy_panel(ctx, x, y, w, h, r, color, border=None, bw=2.0):
    light, base, dark = COLORS[color] if isinstance(color, str) else color
    rrect(ctx, x, y, w, h, r)
    ctx.set_source(vgrad(y, y + h, [(0, light), (0.55, base), (1, mix(base, dark, 0.5))]))
    ctx.fill_preserve()
    rgb(ctx, border if border else dark)
    ctx.set_line_width(bw)
    ctx.stroke()
    rrect(ctx, x + bw + 1, y + bw + 0.5, w - 2 * bw - 2, h * 0.42, max(0, r - bw))
    ctx.set_source(vgrad(y, y + h * 0.45, [(0, WHITE, 0.55), (1, WHITE, 0.08)]))
    ctx.fill()
