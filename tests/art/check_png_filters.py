#!/usr/bin/env python3
"""Checks the art generator's PNG writer against cairo's own over the whole pack: the pack is
written again with cairo's writer, and libpng must decode every picture of the two packs to the
same pixels, of the same colour type, with only the None and Up row filters in the generator's
files.

Usage: check_png_filters.py PACK_DIR [SCRIPTS_DIR]   (the built pack and the story scripts it
was drawn for)
"""
import ctypes
import ctypes.util
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "..", "art")
sys.path.insert(0, ART)


class PngImage(ctypes.Structure):
    _fields_ = [("opaque", ctypes.c_void_p), ("version", ctypes.c_uint32), ("width", ctypes.c_uint32),
                ("height", ctypes.c_uint32), ("format", ctypes.c_uint32), ("flags", ctypes.c_uint32),
                ("colormap_entries", ctypes.c_uint32), ("warning_or_error", ctypes.c_uint32),
                ("message", ctypes.c_char * 64)]


_png = ctypes.CDLL(ctypes.util.find_library("png16") or "libpng16.so.16")
_png.png_image_begin_read_from_file.argtypes = [ctypes.POINTER(PngImage), ctypes.c_char_p]
_png.png_image_finish_read.argtypes = [ctypes.POINTER(PngImage), ctypes.c_void_p, ctypes.c_void_p,
                                       ctypes.c_int32, ctypes.c_void_p]
_png.png_image_free.argtypes = [ctypes.POINTER(PngImage)]
FORMAT_RGBA = 3


def decode(path):
    """(width, height, RGBA bytes) as libpng reads the file."""
    image = PngImage(version=1)
    if not _png.png_image_begin_read_from_file(ctypes.byref(image), path.encode()):
        raise ValueError("%s: %s" % (path, image.message.decode()))
    image.format = FORMAT_RGBA
    buf = ctypes.create_string_buffer(image.width * image.height * 4)
    if not _png.png_image_finish_read(ctypes.byref(image), None, buf, 0, None):
        _png.png_image_free(ctypes.byref(image))
        raise ValueError("%s: %s" % (path, image.message.decode()))
    return image.width, image.height, buf.raw


def layout(path):
    """(colour type, set of row filters used)."""
    data = open(path, "rb").read()
    at, idat = 8, b""
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    raw = zlib.decompress(idat)
    stride = 1 + w * (3 if colour == 2 else 4)
    return colour, {raw[y * stride] for y in range(h)}


def compare(ours, theirs):
    """Faults of `ours` against `theirs` (a file cairo wrote, or the earlier pack's)."""
    faults = []
    if decode(ours) != decode(theirs):
        faults.append("%s: pixels differ from %s" % (ours, theirs))
    colour, filters = layout(ours)
    if colour != layout(theirs)[0]:
        faults.append("%s: colour type %d, not %d" % (ours, colour, layout(theirs)[0]))
    if not filters <= {0, 2}:
        faults.append("%s: row filters %s" % (ours, sorted(filters)))
    return faults


def main():
    import generate
    generate._ensure_modules()  # cairo, and numpy for the writer: the system interpreter's
    pack = sys.argv[1]
    faults, count = [], 0
    with tempfile.TemporaryDirectory() as theirs:
        cmd = [sys.executable, os.path.join(ART, "generate.py"), "--out", theirs, "--cairo-writer"]
        if len(sys.argv) > 2:
            cmd += ["--scripts", sys.argv[2]]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        for folder in ("iphone", "ipad", "icon"):
            ours = sorted(n for n in os.listdir(os.path.join(pack, folder)) if n.endswith(".png"))
            cairo = sorted(n for n in os.listdir(os.path.join(theirs, folder)) if n.endswith(".png"))
            if ours != cairo:
                faults.append("%s: the two packs name different pictures" % folder)
            for name in sorted(set(ours) & set(cairo)):
                count += 1
                faults += compare(os.path.join(pack, folder, name), os.path.join(theirs, folder, name))
    for f in faults:
        print(f)
    print("%d pictures, %d faults" % (count, len(faults)))
    return 1 if faults or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
