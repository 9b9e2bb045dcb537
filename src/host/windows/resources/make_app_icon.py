#!/usr/bin/env python3
"""Draws the application icon, a white outlined timer on a rounded square in the
brand blue, and writes it as a multi-size Windows icon.

    make_app_icon.py OUTPUT.ico [--preview PREVIEW.png]

Each size is drawn from the same shapes rather than scaled from one picture, so the
small sizes stay sharp. Shapes are signed distance functions with one pixel of
anti-aliasing. Only the standard library is used, so the build needs nothing but
Python.
"""

import argparse
import math
import struct
import zlib

BRAND_BLUE = (0x06, 0x81, 0xAE)  # the brand badge's fill
WHITE = (0xFF, 0xFF, 0xFF)

# The sizes Windows asks for at 100 % to 200 % scaling, in lists, the taskbar and
# Explorer's large views. 256 is stored as PNG, the others as 32-bit bitmaps, which is
# what every Windows since Vista reads.
SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def capsule(px, py, ax, ay, bx, by, half_width):
    """Distance to a line segment with rounded ends of the given half width."""
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - half_width


def rounded_square(px, py, radius):
    """Distance to the unit square with corners rounded to `radius`."""
    qx = abs(px - 0.5) - (0.5 - radius)
    qy = abs(py - 0.5) - (0.5 - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def timer_distance(px, py, stroke):
    """Distance to the timer's strokes: dial, crown, side button and one hand."""
    cx, cy, r = 0.5, 0.56, 0.265
    half = stroke / 2
    dial = abs(math.hypot(px - cx, py - cy) - r) - half
    stem = capsule(px, py, cx, cy - r, cx, 0.205, half)
    crown = capsule(px, py, 0.43, 0.19, 0.57, 0.19, half)
    button = capsule(px, py, cx + r * 0.78, cy - r * 0.78, 0.77, 0.305, half)
    hand = capsule(px, py, cx, cy, cx + 0.12, cy - 0.12, half)
    return min(dial, stem, crown, button, hand)


def coverage(distance, pixel):
    """Area of a pixel covered by a shape, from the distance to its edge."""
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def render(size):
    """Rows of (r, g, b, a) tuples, top row first."""
    pixel = 1.0 / size
    # At the smallest sizes a proportional stroke would fall below one pixel and blur.
    stroke = max(0.085, 1.4 / size)
    rows = []
    for y in range(size):
        row = []
        py = (y + 0.5) * pixel
        for x in range(size):
            px = (x + 0.5) * pixel
            background = coverage(rounded_square(px, py, 0.25), pixel)
            mark = coverage(timer_distance(px, py, stroke), pixel)
            colour = tuple(round(b * (1 - mark) + w * mark) for b, w in zip(BRAND_BLUE, WHITE))
            row.append(colour + (round(255 * background),))
        rows.append(row)
    return rows


def png_bytes(rows):
    size = len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def bitmap_bytes(rows):
    """An icon image as a bitmap: header, BGRA rows bottom-up, then an all-clear AND
    mask, which 32-bit images need although their alpha channel decides."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)


def icon_bytes(sizes):
    images = []
    for size in sizes:
        rows = render(size)
        images.append((size, png_bytes(rows) if size >= 256 else bitmap_bytes(rows)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dimension = 0 if size >= 256 else size  # 0 stands for 256 in the directory
        out += struct.pack("<BBBBHHII", dimension, dimension, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--preview", help="also write the 256-pixel image as PNG")
    arguments = parser.parse_args()
    with open(arguments.output, "wb") as file:
        file.write(icon_bytes(SIZES))
    if arguments.preview:
        with open(arguments.preview, "wb") as file:
            file.write(png_bytes(render(256)))


if __name__ == "__main__":
    main()
