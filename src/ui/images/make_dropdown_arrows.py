#!/usr/bin/env python3
"""Writes the dropdown arrows of the two themes as PNG files beside this script.

A style sheet draws a dropdown's arrow only from an image, so the arrows are images in
the program's resources: a chevron in each theme's secondary text colour, 24 x 24
pixels, stroked 2.6 pixels wide with round ends, antialiased by 8 x 8 supersampling.
Run it again only to change the shape or a colour.
"""
import math
import pathlib
import struct
import zlib

SIZE = 24
STROKE = 2.6
POINTS = [(6.0, 9.0), (12.0, 15.0), (18.0, 9.0)]
COLOURS = {"light": (0x52, 0x63, 0x6B), "dark": (0x9D, 0xB0, 0xB8)}
SAMPLES = 8


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(x, y):
    inside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px, py = x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES
            if min(distance_to_segment(px, py, POINTS[i], POINTS[i + 1]) for i in range(len(POINTS) - 1)) <= STROKE / 2:
                inside += 1
    return inside / (SAMPLES * SAMPLES)


def png(colour):
    rows = b""
    for y in range(SIZE):
        rows += b"\x00" + b"".join(bytes(colour) + bytes([round(255 * coverage(x, y))]) for x in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    folder = pathlib.Path(__file__).resolve().parent
    for name, colour in COLOURS.items():
        (folder / f"dropdown-arrow-{name}.png").write_bytes(png(colour))
