#!/usr/bin/env python3
"""Generates the default art and sound pack.

    python3 art/generate.py --out DIR [--scripts DIR_WITH_STORY_CSVS] [--jobs N]

writes DIR/iphone/*.png (1 pixel per design point), DIR/ipad/*.png (2 pixels per point, exactly twice
each iphone twin), DIR/sound/*.mp3, DIR/icon/tidemew_<pixels>.png (the application icon), and
finally DIR/.stamp listing every file with its size in points.
The output depends only on these sources, the story scripts and the installed font.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)


def _ensure_modules():
    """The drawing needs Debian's python3-cairo and python3-gi; an interpreter from elsewhere on the
    PATH (a virtual environment, pyenv) may lack them, so retry once with the system interpreter."""
    try:
        import cairo  # noqa: F401
        import gi  # noqa: F401
        gi.require_version("Pango", "1.0")
        gi.require_version("PangoCairo", "1.0")
        from gi.repository import PangoCairo  # noqa: F401
        return
    except (ImportError, ValueError) as err:
        system_python = "/usr/bin/python3"
        if os.environ.get("TIDEMEW_ART_REEXEC") or not os.path.exists(system_python) or \
                os.path.realpath(sys.executable) == os.path.realpath(system_python):
            sys.exit("art/generate.py: %s (install the packages of scripts/packages/art.txt)" % err)
        os.environ["TIDEMEW_ART_REEXEC"] = "1"
        os.execv(system_python, [system_python] + sys.argv)


# "cairo" writes the pictures with cairo's own PNG writer instead (Paeth and all), for a test that
# compares the two writers' pixels over the whole pack.
WRITER = "own"


def render_picture(job):
    import cairo
    from paint import PAINTERS, base
    name, w, h, painter, params, scale, path = job
    base.set_language(params.get("lang", "ja"))
    params = {k: v for k, v in params.items() if k != "lang"}
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w * scale), int(h * scale))
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    PAINTERS[painter](ctx, w, h, **params)
    surface.flush()
    tmp = path + ".tmp"
    if WRITER == "cairo":
        surface.write_to_png(tmp)
    else:
        from pngfile import write_png
        write_png(surface, tmp)
    os.replace(tmp, path)
    return name


def render_sound(job):
    import sounds
    name, kind, params, path = job
    sounds.write_mp3(kind, params, path)
    return name


def run(job):
    kind = job[0]
    try:
        return render_picture(job[1]) if kind == "picture" else render_sound(job[1])
    except Exception as err:
        raise RuntimeError("while making %s: %r" % (job[1][0], err)) from err


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True, help="resource root to write")
    ap.add_argument("--scripts", help="folder of story script CSV files whose picture keys are drawn too")
    ap.add_argument("--jobs", type=int, default=0, help="worker processes (default: all cores)")
    ap.add_argument("--only", help="draw only names containing this text (for quick looks)")
    ap.add_argument("--cairo-writer", action="store_true",
                    help="write the pictures with cairo's own PNG writer (to compare with)")
    args = ap.parse_args()
    global WRITER
    WRITER = "cairo" if args.cairo_writer else "own"
    _ensure_modules()

    import names
    out = os.path.abspath(args.out)
    for sub in ("iphone", "ipad", "sound", "icon"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    groups = names.picture_groups(args.scripts)
    jobs, manifest = [], []
    for screen, pics in groups.items():
        for name, w, h, painter, params in pics:
            if args.only and args.only not in name:
                continue
            manifest.append("%s\t%s\t%dx%d" % (screen, name, w, h))
            for folder, scale in (("iphone", 1), ("ipad", 2)):
                jobs.append(("picture", (name, w, h, painter, params, scale, os.path.join(out, folder, name))))
    for name, px in names.icon_names():
        if args.only and args.only not in name:
            continue
        manifest.append("icon\ticon/%s\t%dx%d" % (name, px, px))
        jobs.append(("picture", (name, px, px, "app_icon", {"pixels": px}, 1, os.path.join(out, "icon", name))))
    for name, kind, params in names.sound_names(args.scripts):
        if args.only and args.only not in name:
            continue
        manifest.append("sound\tsound/%s.mp3\t-" % name)
        jobs.append(("sound", (name, kind, params, os.path.join(out, "sound", name + ".mp3"))))
    if args.cairo_writer:  # only the pictures are compared
        jobs = [j for j in jobs if j[0] == "picture"]
    # big pictures first so the pool stays busy to the end
    jobs.sort(key=lambda j: -(j[1][1] * j[1][2] * j[1][5] ** 2) if j[0] == "picture" else -1e9)

    workers = args.jobs or os.cpu_count() or 2
    if workers > 1:
        import multiprocessing
        with multiprocessing.get_context("fork").Pool(min(workers, 16)) as pool:
            for _ in pool.imap_unordered(run, jobs, chunksize=4):
                pass
    else:
        for job in jobs:
            run(job)
    stamp = os.path.join(out, ".stamp")
    with open(stamp + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(manifest)) + "\n")
    os.replace(stamp + ".tmp", stamp)
    print("art pack: %d pictures, %d sounds in %s" % (
        sum(1 for m in manifest if not m.startswith("sound\t")), sum(1 for j in jobs if j[0] == "sound"), out))


if __name__ == "__main__":
    main()
