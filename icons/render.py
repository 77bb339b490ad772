#!/usr/bin/env python3
"""Renders icon.svg into the application's icon files in this folder.

Run by hand after changing the artwork (needs ImageMagick's `convert`); the
results are committed. Every PNG is 8-bit RGBA (colour type 6), not
interlaced, fully opaque, with no chunks but IHDR, IDAT and IEND.
"""
import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BACKGROUND = "#18181b"


def raster(size):
    """The artwork as size × size RGBA bytes, flattened onto the background."""
    big = os.path.join(HERE, ".render-2048.png")
    if not os.path.exists(big):
        subprocess.run(["convert", "-background", BACKGROUND, "-density", "768",
                        os.path.join(HERE, "icon.svg"), "-flatten", "-resize", "2048x2048!",
                        big], check=True)
    rgba = subprocess.run(["convert", big, "-resize", "%dx%d!" % (size, size), "-alpha", "off",
                           "-alpha", "opaque", "-depth", "8", "rgba:-"],
                          check=True, capture_output=True).stdout
    if len(rgba) != size * size * 4:
        sys.exit("unexpected raster size for %d" % size)
    out = bytearray(rgba)
    out[3::4] = b"\xff" * (size * size)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered_rows(rgba, size):
    """Each row with the filter whose output has the smallest absolute sum."""
    stride = size * 4
    prev = bytes(stride)
    out = bytearray()
    for y in range(size):
        row = rgba[y * stride:(y + 1) * stride]
        candidates = []
        for kind in range(5):
            f = bytearray(stride)
            for i in range(stride):
                a = row[i - 4] if i >= 4 else 0
                b = prev[i]
                c = prev[i - 4] if i >= 4 else 0
                pred = (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]
                f[i] = (row[i] - pred) & 0xFF
            score = sum(v if v < 128 else 256 - v for v in f)
            candidates.append((score, kind, f))
        _, kind, f = min(candidates, key=lambda t: (t[0], t[1]))
        out.append(kind)
        out += f
        prev = row
    return bytes(out)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size):
    rgba = raster(size)
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    idat = zlib.compress(filtered_rows(rgba, size), 9)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) +
            chunk(b"IEND", b""))


def ico(images):
    """An icon file holding PNG images in the order given."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, blob in images:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        data += blob
    return header + entries + data


def icns(entries):
    body = b"".join(kind + struct.pack(">I", len(blob) + 8) + blob for kind, blob in entries)
    return b"icns" + struct.pack(">I", len(body) + 8) + body


def main():
    images = {size: png(size) for size in (16, 24, 32, 48, 64, 128, 256, 512)}
    names = {16: "16x16.png", 24: "24x24.png", 32: "32x32.png", 48: "48x48.png",
             64: "64x64.png", 128: "128x128.png", 256: "256x256.png"}
    for size, name in names.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(images[size])
    with open(os.path.join(HERE, "128x128@2x.png"), "wb") as f:
        f.write(images[256])
    with open(os.path.join(HERE, "icon.ico"), "wb") as f:
        # The executable's icon group takes the images in this order: the size
        # Windows shows most often first.
        f.write(ico([(s, images[s]) for s in (32, 16, 24, 48, 64, 256)]))
    with open(os.path.join(HERE, "icon.icns"), "wb") as f:
        f.write(icns([(b"icp4", images[16]), (b"icp5", images[32]), (b"icp6", images[64]),
                      (b"ic07", images[128]), (b"ic08", images[256]), (b"ic09", images[512]),
                      (b"ic11", images[32]), (b"ic12", images[64]), (b"ic13", images[256]),
                      (b"ic14", images[512])]))
    os.remove(os.path.join(HERE, ".render-2048.png"))


if __name__ == "__main__":
    main()
