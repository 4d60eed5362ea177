#!/usr/bin/env python3
"""Writes the web edition's site: the page, the code, the fonts, the resource packages, the
manifest, the service worker and the icons; then prints what a player downloads.

Every file but the page, the manifest, the service worker and site.json is named after a hash of
its content (served with long immutable caching); those four are always asked for again and name
the others. Text and code get a brotli (.br) and a gzip (.gz) copy beside them, for servers that
send precompressed files.

The resources come in packages (the files of a group laid end to end, with an index in
site.json): for each picture folder the first screen's files (listed in web/first-screen.txt),
its backdrops in one package for each time of day (the page fetches the one of the hour it
loads at with the first screen), then the rest in the order its screens are likely to be opened, then the first screen's pictures
with words, one package for each language (the page fetches the one it expects the game to start
in with the first screen); for the sounds the first screen's, the first screen's tune, then the
rest. Each file is also written on its own, for the rare picture the game asks for before its
package. The music files are listed apart ("waits"): the game waits for a tune to come instead of
having it fetched at once.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import zlib

# Every file of the page folder (not its tools): other page features add their own script beside
# tidemew-page.js and a <script> line in index.html; the service worker keeps them all.
PAGE_SUFFIXES = (".html", ".js", ".css", ".webmanifest")
# Named as they are: the page, and what names the rest.
FIXED = {"index.html", "manifest.webmanifest", "sw.js"}
PICTURE_FOLDERS = ["iphone", "ipad"]
MAIN_FONT, COVER_FONT = "tidemew.ttf", "tidemew-cover.otf"
ICON_SIZES = [192, 512]
# The order the rest of a folder comes in: the screens a new player opens first go first.
LIKELY = ["common", "index", "howto", "shop", "book", "setting", "select", "character", "story",
          "wallpaper", "image", "more", "contact", "canshop"]
# Copies are compressed where that saves at least this share.
WORTH_COMPRESSING = 0.05
COMPRESSIBLE = (".js", ".css", ".html", ".json", ".wasm", ".webmanifest", ".ttf", ".otf", ".pack")
# The words that may start a line of first-screen.txt (see there).
LANGUAGES = ("ja", "en")
# The times of day, in the game's order (its period 0-3).
PERIODS = ("morning", "day", "evening", "night")
MUSIC_TAG = "music"
# The tunes (looped music, as opposed to the sound effects): sound/bgm_*.
MUSIC_PREFIX = "sound/bgm_"


def content_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}"


def compress(path):
    """Writes PATH.gz and PATH.br when each is worth it; returns the sizes as sent (raw, gz, br)."""
    with open(path, "rb") as f:
        data = f.read()
    sizes = {"raw": len(data), "gz": len(data), "br": len(data)}
    if not path.endswith(COMPRESSIBLE) or len(data) < 256:
        return sizes
    gz = gzip.compress(data, 9, mtime=0)
    if len(gz) <= (1 - WORTH_COMPRESSING) * len(data):
        with open(path + ".gz", "wb") as f:
            f.write(gz)
        sizes["gz"] = len(gz)
        quality = "11" if len(data) < 4 * 1048576 else "9"
        subprocess.run(["brotli", "-f", "-q", quality, "-o", path + ".br", path], check=True)
        sizes["br"] = os.path.getsize(path + ".br")
    return sizes


class Site:
    def __init__(self, out):
        self.out = out
        self.sent = {}

    def put(self, name, data, hashed=True):
        """Writes DATA as NAME (content-named unless told not), returns the name used."""
        rel = content_name(name, data) if hashed else name
        path = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return rel

    def finish(self):
        for root, _, names in os.walk(self.out):
            for n in names:
                if n.endswith((".br", ".gz")) or n == ".stamp":
                    continue
                full = os.path.join(root, n)
                self.sent[os.path.relpath(full, self.out)] = compress(full)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def likely_rank(name):
    prefix = os.path.basename(name).split("_")[0]
    return (LIKELY.index(prefix) if prefix in LIKELY else len(LIKELY), name)


def make_pack(site, group, members, root, prefix):
    """One package of MEMBERS (paths relative to ROOT); each also written on its own."""
    entries, parts, offset = [], [], 0
    for rel in members:
        data = read(os.path.join(root, rel))
        own = site.put("files/" + os.path.basename(rel), data)
        entries.append([prefix + rel, offset, len(data), own])
        parts.append(data)
        offset += len(data)
    file = site.put(f"packages/{group}.pack", b"".join(parts))
    return {"file": file, "size": offset, "entries": entries}


def folder_files(root, folder):
    out = []
    for dirpath, _, names in os.walk(os.path.join(root, folder)):
        for n in names:
            out.append(os.path.relpath(os.path.join(dirpath, n), root).replace(os.sep, "/"))
    return sorted(out)


def first_screen(path):
    """The first screen's files as (tag, name): folder-relative names ("*/x.png" in every picture
    folder), tagged with a language, a time of day, "music" or "" when the line has no word before
    its name."""
    names = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#")[0].split()
            if not words:
                continue
            if len(words) > 2 or (len(words) == 2 and words[0] not in LANGUAGES + PERIODS + (MUSIC_TAG,)):
                raise SystemExit(f"make_site: {path}:{number}: not a name, or a tag and a name")
            names.append((words[0], words[1]) if len(words) == 2 else ("", words[0]))
    return names


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"make_site: {path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def plain_icon(size, path):
    """A flat icon (sea blue with a sand-coloured disc) for a pack that has none of its own."""
    rows = []
    c, r2 = (size - 1) / 2, (size * 0.34) ** 2
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            inside = (x - c) ** 2 + (y - c) ** 2 <= r2
            row += bytes((255, 214, 150, 255) if inside else (47, 111, 159, 255))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG without interlacing, as rows of RGBA bytes."""
    data = read(path)
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                return None
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += size + 12
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(line if channels == 4 else bytearray(
            v for x in range(width) for v in (*line[x * 3:x * 3 + 3], 255)))
    return width, height, rows


def write_png(path, size, pixel):
    rows = b"".join(b"\0" + bytes(v for x in range(size) for v in pixel(x, y)) for y in range(size))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def maskable_icon(src, path, size=512, background=(47, 111, 159)):
    """The icon inside the central 70 % of a square of the theme colour: a launcher may cut any
    shape out of the outer part (the maskable icons' safe zone is the central 80 % circle)."""
    png = read_png(src)
    if png is None:
        return False
    w, h, rows = png
    inner = int(size * 0.7)
    off = (size - inner) // 2

    def pixel(x, y):
        if off <= x < off + inner and off <= y < off + inner:
            sx, sy = (x - off) * w // inner, (y - off) * h // inner
            r, g, b, a = rows[sy][sx * 4:sx * 4 + 4]
            return tuple((v * a + bg * (255 - a)) // 255 for v, bg in zip((r, g, b), background)) + (255,)
        return background + (255,)

    write_png(path, size, pixel)
    return True


def screenshot(sim, frame, path):
    """The pier as a returning player sees it, drawn by the simulator."""
    script = "store firstHowto 1\nwait 3\nscreenshot " + path + "\n"
    subprocess.run([sim, "--frame", frame, "-"], input=script.encode(), check=True, stdout=subprocess.DEVNULL)


def icons(resources, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for size in ICON_SIZES:
        src = os.path.join(resources, "icon", f"tidemew_{size}.png")
        dst = os.path.join(out_dir, f"tidemew_{size}.png")
        if os.path.exists(src):
            if png_size(src) != (size, size):
                raise SystemExit(f"make_site: {src} is not {size} x {size}")
            shutil.copyfile(src, dst)
        else:
            print(f"make_site: {src} missing; a plain icon stands in")
            plain_icon(size, dst)


def mb(n):
    return f"{n / 1048576:.2f} MB"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--code", required=True)
    ap.add_argument("--fonts", required=True)
    ap.add_argument("--resources", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--sim", help="tidemew-sim, for the manifest's screenshots")
    a = ap.parse_args()
    out = a.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    site = Site(out)
    names = {}

    # Icons first: the manifest and the page name them.
    icon_dir = os.path.join(out, ".icons")
    icons(a.resources, icon_dir)
    for size in ICON_SIZES:
        names[f"icons/tidemew_{size}.png"] = site.put(f"icons/tidemew_{size}.png", read(os.path.join(icon_dir, f"tidemew_{size}.png")))
    maskable = os.path.join(icon_dir, "maskable.png")
    if maskable_icon(os.path.join(icon_dir, "tidemew_512.png"), maskable):
        names["icons/tidemew_maskable_512.png"] = site.put("icons/tidemew_maskable_512.png", read(maskable))
    if a.sim and os.path.exists(a.sim):
        shot = os.path.join(icon_dir, "shot.png")
        screenshot(a.sim, "540x960", shot)
        names["screenshots/pier.png"] = site.put("screenshots/pier.png", read(shot))
    shutil.rmtree(icon_dir)

    # The code: tidemew.js names the wasm it loads, which the page hands it (locateFile).
    wasm = site.put("tidemew.wasm", read(os.path.join(a.code, "tidemew.wasm")))
    code = site.put("tidemew.js", read(os.path.join(a.code, "tidemew.js")))
    main_font = read(os.path.join(a.fonts, MAIN_FONT))
    font = {"file": site.put(MAIN_FONT, main_font), "path": "/fonts/" + MAIN_FONT, "size": len(main_font)}
    names[MAIN_FONT] = font["file"]

    # The packages: the first screen's files of each folder, then the rest by likely use.
    first = first_screen(os.path.join(a.page, "first-screen.txt"))
    packages = {}
    for folder in PICTURE_FOLDERS + ["sound"]:
        every = folder_files(a.resources, folder)
        tagged = {}
        for tag, n in first:
            if n.startswith(folder + "/") or (n.startswith("*/") and folder in PICTURE_FOLDERS):
                tagged[n.replace("*/", folder + "/", 1)] = tag
        missing = sorted(n for n in tagged if n not in every)
        if missing:
            raise SystemExit(f"make_site: first-screen.txt names files that are not there: {', '.join(missing)}")
        group = lambda tag: [n for n in every if tagged.get(n) == tag]
        rest = sorted((n for n in every if n not in tagged), key=likely_rank)
        packages[folder] = [make_pack(site, folder + "-first", group(""), a.resources, "/res/")]
        # The other times of day's backdrops come first after the first frame: they are small.
        for period, name in enumerate(PERIODS):
            if group(name):
                pack = make_pack(site, f"{folder}-first-{name}", group(name), a.resources, "/res/")
                packages[folder].append({**pack, "period": period})
        if group(MUSIC_TAG):
            packages[folder].append(make_pack(site, folder + "-music", group(MUSIC_TAG), a.resources, "/res/"))
        if rest:
            packages[folder].append(make_pack(site, folder + "-rest", rest, a.resources, "/res/"))
        for language in LANGUAGES:
            if group(language):
                pack = make_pack(site, f"{folder}-first-{language}", group(language), a.resources, "/res/")
                packages[folder].append({**pack, "language": language})
    packages["fonts"] = [make_pack(site, "fonts", [COVER_FONT], a.fonts, "/fonts/")]
    waits = ["/res/" + n for n in folder_files(a.resources, "sound") if n.startswith(MUSIC_PREFIX)]

    # The page's own files, content-named, and the texts that name them.
    page_files = sorted(n for n in os.listdir(a.page)
                        if n.endswith(PAGE_SUFFIXES) and os.path.isfile(os.path.join(a.page, n)))
    def rename(text):
        for old, new in sorted(names.items(), key=lambda kv: -len(kv[0])):
            text = text.replace(f'"{old}"', f'"{new}"')
        return text

    for n in page_files:
        if n not in FIXED:
            names[n] = site.put(n, rename(read(os.path.join(a.page, n)).decode()).encode())

    site.put("index.html", rename(read(os.path.join(a.page, "index.html")).decode()).encode(), hashed=False)
    manifest = json.loads(read(os.path.join(a.page, "manifest.webmanifest")))
    if "icons/tidemew_maskable_512.png" in names:
        manifest["icons"].append({"src": "icons/tidemew_maskable_512.png", "sizes": "512x512",
                                  "type": "image/png", "purpose": "maskable"})
    if "screenshots/pier.png" in names:
        manifest["screenshots"] = [{"src": "screenshots/pier.png", "sizes": "540x960", "type": "image/png",
                                    "form_factor": "narrow", "label": "码头上的猫"}]
    site.put("manifest.webmanifest", rename(json.dumps(manifest, ensure_ascii=False, indent=2)).encode(), hashed=False)
    version = hashlib.sha256("".join(sorted(names.values()) + [wasm, code, font["file"]] +
                                     [p["file"] for g in packages.values() for p in g]).encode()).hexdigest()[:12]
    info = {"version": version, "code": code, "wasm": {"file": wasm, "size": os.path.getsize(os.path.join(out, wasm))},
            "font": font, "packages": packages, "waits": waits, "icon": names["icons/tidemew_192.png"],
            # The page's guess of the picture folder before the code has chosen (the code's rule
            # gives the large one to frames 640 pixels wide or more): it only decides what is
            # fetched ahead.
            "largeFolderFrom": 640}
    site.put("site.json", json.dumps(info, separators=(",", ":")).encode(), hashed=False)

    # The service worker names its cache after the version, so a new build replaces the old
    # cache; it keeps the page and its small files at install, the rest as they are fetched. On
    # a first visit the install downloads beside the first screen's files, so it leaves out what
    # the page keeps itself (the font) and what only installing the app asks for (the large
    # icons, the screenshot): those are kept when they are fetched.
    install_only = ("icons/tidemew_512.png", "icons/tidemew_maskable_512.png", "screenshots/pier.png", MAIN_FONT)
    shell = ["./", "index.html", "manifest.webmanifest", "site.json", code] + sorted(
        v for k, v in names.items() if k not in install_only)
    sw = read(os.path.join(a.page, "sw.js")).decode()
    sw = sw.replace("@VERSION@", version).replace('"@SHELL@"', json.dumps(shell)[1:-1])
    sw = sw.replace("@ICON@", names["icons/tidemew_192.png"])
    site.put("sw.js", sw.encode(), hashed=False)
    site.finish()
    report(site, info)
    with open(os.path.join(out, "sizes.json"), "w") as f:
        json.dump(site.sent, f, indent=0, sort_keys=True)
    open(os.path.join(out, ".stamp"), "w").close()


def report(site, info):
    sent = site.sent
    br = lambda rel: sent[rel]["br"]
    common = ["index.html", "site.json", "sw.js", "manifest.webmanifest", info["code"], info["wasm"]["file"],
              info["font"]["file"]] + [rel for rel in sent if rel.startswith(("tidemew-page.", "tidemew-save."))]
    base = sum(br(r) for r in common)
    print(f"site: {site.out} (version {info['version']})")
    for folder in PICTURE_FOLDERS:
        for language in LANGUAGES:
            words = [p for p in info["packages"][folder] if p.get("language") == language]
            # One time of day's backdrops: the largest.
            periods = [p for p in info["packages"][folder] if "period" in p]
            backdrops = [max(periods, key=lambda p: br(p["file"]))] if periods else []
            before = base + sum(br(p["file"]) for p in [info["packages"][folder][0], info["packages"]["sound"][0]] +
                                words + backdrops)
            whole = sum(br(p["file"]) for g in (folder, "sound", "fonts") for p in info["packages"][g])
            print(f"  {folder}, {language}: before the first frame {mb(before)} as sent (brotli), all of it {mb(base + whole)}")


if __name__ == "__main__":
    main()
