#!/usr/bin/env python3
"""Draws the profilegen program icon at 16, 32 and 48 pixels.

The picture is a property sheet on a blue tile: a white page holding three
grid rows, each a grey label bar and a value (a colour swatch, a check mark,
a text bar), the three kinds of value the program edits. Shapes are given in
unit coordinates and rendered with 8 x 8 supersampling, so every size is
drawn from the same description. Run it to rewrite the PNG files beside it:

    python3 draw-icons.py
"""

import os
import struct
import zlib

SUPER = 8


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def thick_line(ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


def layers(size):
    """Shapes from back to front, each (test, (r, g, b)). Small sizes drop
    details that would only blur."""
    tile_top = (38, 94, 180)
    tile_bottom = (18, 52, 120)
    shapes = []

    tile = rounded_rect(0.03, 0.03, 0.97, 0.97, 0.16)
    shapes.append(("gradient", tile, tile_top, tile_bottom))
    # The page with a shadow to its lower right.
    shapes.append((rounded_rect(0.20, 0.15, 0.87, 0.92, 0.04), (10, 30, 70)))
    shapes.append((rounded_rect(0.15, 0.10, 0.82, 0.87, 0.04), (255, 255, 255)))
    # Title bar of the grid.
    shapes.append((rect(0.15, 0.10, 0.82, 0.26), (212, 208, 200)))
    rows = [0.34, 0.52, 0.70]
    row_h = 0.12
    for y in rows:
        shapes.append((rect(0.22, y, 0.42, y + row_h * 0.55), (150, 150, 150)))
    if size >= 32:
        # Grid lines between the rows and the divider between the columns.
        for y in rows[1:]:
            shapes.append((rect(0.15, y - 0.045, 0.82, y - 0.035), (212, 208, 200)))
        shapes.append((rect(0.475, 0.28, 0.485, 0.85), (212, 208, 200)))
    # Row 1: a sea green swatch.
    y = rows[0]
    shapes.append((rect(0.54, y - 0.02, 0.70, y + 0.12), (60, 179, 113)))
    # Row 2: a check mark.
    y = rows[1]
    w = 0.07 if size >= 32 else 0.09
    shapes.append((thick_line(0.56, y + 0.04, 0.61, y + 0.09, w), (20, 20, 20)))
    shapes.append((thick_line(0.61, y + 0.09, 0.71, y - 0.02, w), (20, 20, 20)))
    # Row 3: a text bar.
    y = rows[2]
    shapes.append((rect(0.54, y, 0.76, y + row_h * 0.55), (10, 36, 106)))
    return shapes


def render(size):
    shapes = layers(size)
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = (px + (sx + 0.5) / SUPER) / size
                    y = (py + (sy + 0.5) / SUPER) / size
                    colour = None
                    for shape in shapes:
                        if shape[0] == "gradient":
                            _, test, top, bottom = shape
                            if test(x, y):
                                colour = tuple(top[i] + (bottom[i] - top[i]) * y for i in range(3))
                        else:
                            test, c = shape
                            if test(x, y):
                                colour = c
                    if colour is not None:
                        for i in range(3):
                            acc[i] += colour[i]
                        acc[3] += 1
            n = SUPER * SUPER
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(255 * acc[3] / n)),))
        pixels.append(row)
    return pixels


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in (16, 32, 48):
        write_png(os.path.join(here, "profilegen-%d.png" % size), render(size))


if __name__ == "__main__":
    main()
