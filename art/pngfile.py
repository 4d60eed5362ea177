"""Writes a cairo ARGB32 surface as a PNG file with the pixels cairo's own writer gives it (RGB
when every pixel is opaque, else RGBA with the colours un-premultiplied as cairo rounds them),
but with each row filtered by None or Up only. The game decodes these files when a scene
starts; rows filtered with Paeth or Sub take several times longer to undo than Up or None,
for files a few percent larger."""

import struct
import zlib

import numpy as np


def _pixels(surface):
    """(rows, channels): the picture as un-premultiplied RGB or RGBA bytes, one row per line."""
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, : 4 * w]
    argb = data.reshape(h, w, 4)  # B, G, R, A in memory (cairo's native order on little endian)
    if np.little_endian:
        b, g, r, a = (argb[..., i].astype(np.uint32) for i in range(4))
    else:
        a, r, g, b = (argb[..., i].astype(np.uint32) for i in range(4))
    if (a == 255).all():
        return np.stack([r, g, b], axis=-1).astype(np.uint8).reshape(h, 3 * w), 3
    # cairo: (c * 255 + a / 2) / a, and a fully transparent pixel is all zeros
    safe = np.where(a == 0, 1, a)
    out = [np.where(a == 0, 0, (c * 255 + safe // 2) // safe) for c in (r, g, b)]
    return np.stack(out + [a], axis=-1).astype(np.uint8).reshape(h, 4 * w), 4


def _filtered(rows):
    """Each row with its filter byte: Up where that leaves smaller values than None (the sum of
    the bytes read as signed, the usual measure of how well a row will compress)."""
    up = rows.copy()
    up[1:] = rows[1:] - rows[:-1]  # uint8 arithmetic wraps, as the filter does
    up[0] = rows[0]

    def cost(x):
        return np.abs(x.astype(np.int8).astype(np.int32)).sum(axis=1)

    use_up = cost(up) < cost(rows)
    use_up[0] = False  # the row above the first is zeros: Up would be None
    chosen = np.where(use_up[:, None], up, rows)
    kinds = np.where(use_up, 2, 0).astype(np.uint8)
    return np.concatenate([kinds[:, None], chosen], axis=1).tobytes()


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def write_png(surface, path):
    rows, channels = _pixels(surface)
    h = rows.shape[0]
    w = surface.get_width()
    header = struct.pack(">IIBBBBB", w, h, 8, 2 if channels == 3 else 6, 0, 0, 0)
    z = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_FILTERED)
    data = z.compress(_filtered(rows)) + z.flush()
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", data) + _chunk(b"IEND", b""))
