#!/usr/bin/env python3
"""Writes the web edition's site: the page, the code, the font, one package per resource folder,
the manifest, the service worker and the icons; then prints what a player downloads.

A package is the files of one folder laid end to end (<folder>.pack) with an index in site.json;
the page fetches the sound package and the one picture folder the game's rule picks.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import struct
import zlib

# Every file of the page folder (not its tools): other page features add their own script beside
# tidemew-page.js and a <script> line in index.html; the service worker keeps them all.
PAGE_SUFFIXES = (".html", ".js", ".css", ".webmanifest")
FOLDERS = ["iphone", "ipad", "sound"]
FONTS = ["tidemew.ttf", "tidemew-cover.otf"]
ICON_SIZES = [192, 512]


def pack(root, folder, out_path):
    entries, offset = [], 0
    with open(out_path, "wb") as out:
        base = os.path.join(root, folder)
        for dirpath, _, files in sorted(os.walk(base)):
            for name in sorted(files):
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, "rb") as f:
                    data = f.read()
                out.write(data)
                entries.append(["/res/" + rel, offset, len(data)])
                offset += len(data)
    return {"file": "packages/" + folder + ".pack", "size": offset, "entries": entries}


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


def digest(paths):
    h = hashlib.sha256()
    for p in sorted(paths):
        h.update(os.path.basename(p).encode())
        with open(p, "rb") as f:
            h.update(f.read())
    return h.hexdigest()[:12]


def sizes(path):
    with open(path, "rb") as f:
        data = f.read()
    return len(data), len(gzip.compress(data, 9))


def mb(n):
    return f"{n / 1048576:.2f} MB"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--code", required=True)
    ap.add_argument("--fonts", required=True)
    ap.add_argument("--resources", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    out = a.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, "packages"))
    page_files = sorted(n for n in os.listdir(a.page)
                        if n.endswith(PAGE_SUFFIXES) and os.path.isfile(os.path.join(a.page, n)))
    for name in page_files:
        shutil.copyfile(os.path.join(a.page, name), os.path.join(out, name))
    for name in ["tidemew.js", "tidemew.wasm"]:
        shutil.copyfile(os.path.join(a.code, name), os.path.join(out, name))
    for name in FONTS:
        shutil.copyfile(os.path.join(a.fonts, name), os.path.join(out, name))
    icons(a.resources, os.path.join(out, "icons"))
    packages = {f: pack(a.resources, f, os.path.join(out, "packages", f + ".pack")) for f in FOLDERS}
    content = [os.path.join(out, n) for n in page_files + ["tidemew.js", "tidemew.wasm"] + FONTS]
    content += [os.path.join(out, p["file"]) for p in packages.values()]
    version = digest(content)
    fonts = [{"file": n, "size": os.path.getsize(os.path.join(out, n))} for n in FONTS]
    wasm = {"file": "tidemew.wasm", "size": os.path.getsize(os.path.join(out, "tidemew.wasm"))}
    site = {"version": version, "code": "tidemew.js", "wasm": wasm, "fonts": fonts, "packages": packages}
    with open(os.path.join(out, "site.json"), "w") as f:
        json.dump(site, f, separators=(",", ":"))
    # The service worker names its cache after the version, so a new build replaces the old cache.
    sw = os.path.join(out, "sw.js")
    with open(sw) as f:
        text = f.read()
    with open(sw, "w") as f:
        shell = ["./"] + [n for n in page_files if n != "sw.js"] + ["tidemew.js", "tidemew.wasm", "site.json"]
        shell += FONTS + [f"icons/tidemew_{size}.png" for size in ICON_SIZES]
        f.write(text.replace("@VERSION@", version).replace('"@SHELL@"', json.dumps(shell)[1:-1]))
    report(out, packages, version)
    open(os.path.join(out, ".stamp"), "w").close()


def report(out, packages, version):
    common = ["index.html", "tidemew-page.js", "tidemew-page.css", "tidemew.js", "tidemew.wasm",
              "site.json", "manifest.webmanifest", "sw.js"] + FONTS
    raw = gz = 0
    print(f"site: {out} (version {version})")
    for name in common + ["packages/sound.pack"]:
        r, g = sizes(os.path.join(out, name))
        raw, gz = raw + r, gz + g
        print(f"  {name:28s} {mb(r):>10s}  gzip {mb(g):>10s}")
    for folder in ["iphone", "ipad"]:
        r, g = sizes(os.path.join(out, packages[folder]["file"]))
        print(f"  {packages[folder]['file']:28s} {mb(r):>10s}  gzip {mb(g):>10s}")
        print(f"  a player with the {folder} folder downloads {mb(raw + r)} (gzip {mb(gz + g)})")


if __name__ == "__main__":
    main()
