#!/usr/bin/env python3
"""Checks the art generator's PNG writer against cairo's own: pictures of every kind the pack
has (opaque backdrops, see-through overlays, buttons with soft edges, text, fish, people) are
painted once and written both ways; libpng must decode the two files to the same pixels, of
the same colour type, and the generator's file must use only the None and Up row filters.

With two pack folders instead, compares every picture of the first with its namesake in the
second the same way (to check a whole generated pack against one written before).

Usage: check_png_filters.py
       check_png_filters.py PACK_DIR OTHER_PACK_DIR
"""
import ctypes
import ctypes.util
import os
import struct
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


def sample():
    """A few pictures of each painter, at the ipad scale."""
    import names
    seen, chosen = {}, []
    for pics in names.picture_groups().values():
        for name, w, h, painter, params in pics:
            if seen.get(painter, 0) < 2:
                seen[painter] = seen.get(painter, 0) + 1
                chosen.append((name, w, h, painter, params))
    return chosen


def main():
    import generate
    generate._ensure_modules()  # cairo, and numpy for the writer: the system interpreter's
    faults, count = [], 0
    if len(sys.argv) == 3:
        for folder in ("iphone", "ipad", "icon"):
            for name in sorted(os.listdir(os.path.join(sys.argv[1], folder))):
                if name.endswith(".png"):
                    count += 1
                    faults += compare(os.path.join(sys.argv[1], folder, name),
                                      os.path.join(sys.argv[2], folder, name))
    else:
        import cairo
        from paint import PAINTERS
        from pngfile import write_png
        with tempfile.TemporaryDirectory() as tmp:
            for name, w, h, painter, params in sample():
                surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * 2, h * 2)
                ctx = cairo.Context(surface)
                ctx.scale(2, 2)
                PAINTERS[painter](ctx, w, h, **params)
                surface.flush()
                ours, theirs = os.path.join(tmp, "ours.png"), os.path.join(tmp, "cairo.png")
                write_png(surface, ours)
                surface.write_to_png(theirs)
                count += 1
                faults += compare(ours, theirs)
    for f in faults:
        print(f)
    print("%d pictures, %d faults" % (count, len(faults)))
    return 1 if faults or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
