#!/usr/bin/env python3
"""Draws the desktop icon (splatduel.png, 256x256): an orange paint splat on a sky-blue rounded square."""
import math
import struct
import sys
import zlib

SIZE = 256


def pixel(x, y):
    cx, cy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
    # Rounded square background.
    edge = SIZE / 2 - 8
    dx, dy = max(abs(cx) - (edge - 40), 0), max(abs(cy) - (edge - 40), 0)
    if math.hypot(dx, dy) > 40:
        return (0, 0, 0, 0)
    # A splat: a circle whose radius wobbles with the angle, and three drops.
    angle = math.atan2(cy, cx)
    radius = 70 + 14 * math.sin(5 * angle) + 8 * math.sin(9 * angle + 1.3)
    drops = [(70, -62, 14), (-78, 40, 11), (30, 86, 9)]
    inside = math.hypot(cx, cy) < radius or any(math.hypot(cx - px, cy - py) < r for px, py, r in drops)
    if inside:
        shine = math.hypot(cx + 22, cy + 22) < 18
        return (255, 236, 200, 255) if shine else (255, 122, 26, 255)
    return (120, 200, 255, 255)


def main(path):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "splatduel.png")
